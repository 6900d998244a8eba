#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace tintora {

// The About box: the picture of the product's name with the version line at its bottom
// right. Borderless, centered over the main window, no task-bar entry; any click on the
// picture or any key closes it.
class About : public QDialog {
    Q_OBJECT
  public:
    About(QWidget* owner, bool onTop);

    QLabel* LblTitle() const { return lblTitle_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Form_Load(bool onTop);
    void Form_Click();
    void Form_KeyDown(int KeyCode, int Shift);
    bool onPicture(const QPointF& at) const;

    QPixmap picture_;
    QLabel* lblTitle_;
    bool pressed_ = false;
};

}  // namespace tintora
