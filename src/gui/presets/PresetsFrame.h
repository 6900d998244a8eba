#pragma once

#include <QGroupBox>

class QComboBox;

namespace tintora {

class OrvelBtn;

// "Presets": the presets editor and save buttons and the presets list.
class PresetsFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit PresetsFrame(QWidget* parent = nullptr);

    OrvelBtn* BtnPresets() const { return btnPresets_; }
    OrvelBtn* BtnSavePreset() const { return btnSavePreset_; }
    QComboBox* CmbPreset() const { return cmbPreset_; }

  private:
    OrvelBtn* btnPresets_;
    OrvelBtn* btnSavePreset_;
    QComboBox* cmbPreset_;
};

}  // namespace tintora
