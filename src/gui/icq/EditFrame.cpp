/*
 * Two radio buttons in one group box are auto-exclusive, so choosing one clears the other.
 */
#include "gui/icq/EditFrame.h"

#include <QRadioButton>

#include "gui/controls/FrameLayout.h"

namespace tintora {

EditFrame::EditFrame(QWidget* parent) : QGroupBox(tr("Edit.."), parent) {
    const std::array<const char*, 2> captions = {"&Message Box", "&Chat Box"};
    for (int i = 0; i < 2; ++i) {
        optSave_[i] = new QRadioButton(captions[i], this);
        optSave_[i]->setObjectName(QString("OptSave(%1)").arg(i));
        placeAt(optSave_[i], 120, 240 + 240 * i, 1635, 240);
    }
    // Checked before the connections below exist, so the initial Message Box choice emits no
    // chosen signal.
    optSave_[0]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(optSave_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                emit chosen(i);
        });
}

bool EditFrame::chatSelected() const {
    // Reads only button 0: true whenever Message Box is not checked.
    return !optSave_[0]->isChecked();
}

}  // namespace tintora
