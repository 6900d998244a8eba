#pragma once

class QLabel;
class QString;
class QWidget;

namespace tintora {

// A dialog's small heading: bold, transparent, sized to its text, in the system's gray text
// (made legible on the dialog's face), at its designed place in twips.
QLabel* makeHeading(QWidget* parent, const char* name, const QString& text, int left, int top);

}  // namespace tintora
