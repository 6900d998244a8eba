#pragma once

class QWidget;

namespace tintora {

class OrvelBtn;
enum class ToolPicture;

// Places a control at its designed place and size, in twips inside its parent.
void placeAt(QWidget* control, int left, int top, int width, int height);

// A tool button at its designed place: every one is 345 twips square.
OrvelBtn* makeToolButton(QWidget* parent, const char* name, int controlStyle, ToolPicture picture,
                         int left, int top);

}  // namespace tintora
