/*
 * Joins the pieces in order into one string, reserving the known total size first.
 */
#include "core/registry/WineHiveOutput.h"

namespace tintora {

std::string WineHiveOutput::text() const {
    std::string out;
    out.reserve(size_);
    for (std::string_view piece : pieces_)
        out += piece;
    return out;
}

}  // namespace tintora
