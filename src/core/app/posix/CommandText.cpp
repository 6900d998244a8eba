/*
 * Joins the already-split arguments with single spaces to form the command text.
 */
#include "core/app/CommandText.h"

namespace tintora {

std::string commandText(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        // Comparing addresses puts a space before every argument but the first; an empty list
        // gives an empty string.
        if (&argument != &arguments.front())
            text += ' ';
        text += argument;
    }
    return text;
}

}  // namespace tintora
