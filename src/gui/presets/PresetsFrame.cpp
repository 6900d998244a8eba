#include "gui/presets/PresetsFrame.h"

#include <QComboBox>

#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"

namespace tintora {

PresetsFrame::PresetsFrame(QWidget* parent)
    : QGroupBox(tr("Presets"), parent),
      btnPresets_(makeToolButton(this, "BtnPresets", 0, ToolPicture::Presets, 60, 240)),
      btnSavePreset_(makeToolButton(this, "BtnSavePreset", 0, ToolPicture::SavePreset, 420, 240)),
      cmbPreset_(new QComboBox(this)) {
    cmbPreset_->setObjectName("CmbPreset");
    cmbPreset_->setToolTip("Presets list");
    placeAt(cmbPreset_, 825, 240, 1545, 315);
}

}  // namespace tintora
