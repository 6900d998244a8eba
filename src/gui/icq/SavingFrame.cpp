/*
 * Four check boxes, all ticked at the start. They are read and set one at a time through state and
 * setState, or all at once as a SaveChoice of four bools in kBoxes order: back color, pen color,
 * font name, font settings.
 */
#include "gui/icq/SavingFrame.h"

#include <QCheckBox>

#include "gui/controls/FrameLayout.h"

namespace tintora {

namespace {

// Caption and place in twips. Every box is 240 twips high, so no height is stored.
struct Box {
    const char* caption;
    int left;
    int top;
    int width;
};
constexpr std::array<Box, 4> kBoxes = {{{"&Back Color", 120, 240, 1095},
                                        {"P&en Color", 120, 480, 1095},
                                        {"&Font Name", 1260, 240, 1575},
                                        {"Font &Settings", 1260, 480, 1575}}};

}  // namespace

SavingFrame::SavingFrame(QWidget* parent) : QGroupBox(tr("Saving Settings"), parent) {
    for (int i = 0; i < 4; ++i) {
        chkSave_[i] = new QCheckBox(kBoxes[i].caption, this);
        chkSave_[i]->setObjectName(QString("ChkSave(%1)").arg(i));
        chkSave_[i]->setChecked(true);
        placeAt(chkSave_[i], kBoxes[i].left, kBoxes[i].top, kBoxes[i].width, 240);
    }
}

int SavingFrame::state(int index) const {
    return chkSave_.at(index)->isChecked() ? 1 : 0;
}

void SavingFrame::setState(int index, int state) {
    // Any nonzero state ticks the box, so setState(i, 2) acts like setState(i, 1).
    chkSave_.at(index)->setChecked(state != 0);
}

void SavingFrame::setChoice(const SaveChoice& choice) {
    // Entry i of the choice drives box i, in the same order as kBoxes.
    for (int i = 0; i < 4; ++i)
        setState(i, choice[static_cast<std::size_t>(i)] ? 1 : 0);
}

SaveChoice SavingFrame::choice() const {
    // Built from the boxes in kBoxes order, matching setChoice.
    return {state(0) != 0, state(1) != 0, state(2) != 0, state(3) != 0};
}

}  // namespace tintora
