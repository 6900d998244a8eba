// The previews' captions break between their words when they don't fit, so a user sees
// whole words at every size the size box allows.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include "gui/app/FormMain.h"
#include "gui/controls/Twips.h"
#include "gui/icq/PreviewFrame.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// The caption as the label lays it out with its own flags and font.
QRect laidOut(const QLabel* label) {
    const int flags =
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, label->text());
}

// Both previews show the window's style at this size and in these effects.
void showBoth(FormMain& form, int size, bool bold, bool italic = false) {
    WindowStyle style = form.NewSettings();
    style.size = size;
    style.bold = bold;
    style.italic = italic;
    form.setNewSettings(style);
    form.CopySettings();
}

TEST(Preview, CaptionsShowWholeWordsAtEverySize) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    for (const bool bold : {false, true}) {
        for (int size = 6; size <= 20; ++size) {
            SCOPED_TRACE(testing::Message() << "size " << size << (bold ? " bold" : ""));
            showBoth(form, size, bold);
            for (int i : {PreviewFrame::kNew, PreviewFrame::kCurrent}) {
                const QLabel* label = form.previewFrame()->LblPreview(i);
                ASSERT_EQ(label->font().family(), "Tahoma");
                ASSERT_DOUBLE_EQ(label->font().pointSizeF(), size - 1);
                const QRect text = laidOut(label);
                // Nothing reaches past either side.
                EXPECT_LE(text.width(), label->contentsRect().width())
                    << label->text().toStdString();
                EXPECT_GE(text.left(), label->contentsRect().left());
                // The widest word fits the label.
                EXPECT_LE(label->minimumSizeHint().width(), label->width());
            }
        }
    }
    // At the largest size each caption takes two lines, one word each.
    for (int i : {PreviewFrame::kNew, PreviewFrame::kCurrent}) {
        const QLabel* label = form.previewFrame()->LblPreview(i);
        const QFontMetrics metrics(label->font());
        EXPECT_GT(laidOut(label).height(), metrics.height());
        EXPECT_GT(label->heightForWidth(label->width()), metrics.height());
    }
}

// Both captions show whole, every line of them, at every size the size box allows, bold
// and italic too: the preview grows where it must, the other frames stay clear of it and
// everything inside the window, and at the usual sizes the window keeps its designed size.
TEST(Preview, BothCaptionsShowWholeAtEverySizeAndTheWindowGrowsOnlyWhereItMust) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    const QSize designed = form.size();
    ASSERT_EQ(designed, twipsSize(4950, 3795));
    const QList<QGroupBox*> frames = form.findChildren<QGroupBox*>();
    for (int size = 6; size <= 20; ++size) {
        for (const int look : {0, 1, 2, 3}) {
            const bool bold = look & 1;
            const bool italic = look & 2;
            SCOPED_TRACE(testing::Message()
                         << "size " << size << (bold ? " bold" : "") << (italic ? " italic" : ""));
            showBoth(form, size, bold, italic);
            for (int i : {PreviewFrame::kNew, PreviewFrame::kCurrent}) {
                const QLabel* label = form.previewFrame()->LblPreview(i);
                EXPECT_TRUE(label->contentsRect().contains(laidOut(label)))
                    << label->text().toStdString();
                // Inside the frame's border.
                EXPECT_TRUE(
                    form.previewFrame()->rect().adjusted(1, 1, -1, -1).contains(label->geometry()));
            }
            const QGroupBox* preview = form.previewFrame();
            for (const QGroupBox* frame : frames) {
                EXPECT_TRUE(form.rect().contains(frame->geometry()))
                    << frame->title().toStdString();
                EXPECT_TRUE(frame == preview || !frame->geometry().intersects(preview->geometry()))
                    << frame->title().toStdString();
            }
            if (size <= 10) {
                EXPECT_EQ(form.size(), designed);
            }
        }
    }
    // Back at a usual size, everything is where it was designed.
    showBoth(form, 8, false);
    EXPECT_EQ(form.size(), designed);
    EXPECT_EQ(form.previewFrame()->geometry(), twipsRect(3030, 675, 1875, 1335));
    EXPECT_EQ(form.previewFrame()->LblPreview(1)->geometry(), twipsRect(120, 750, 1635, 495));
}

}  // namespace
}  // namespace tintora::test
