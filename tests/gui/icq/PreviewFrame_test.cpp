// The previews' captions break between their words when they don't fit, so a user sees
// whole words at every size the size box allows.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "gui/app/FormMain.h"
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

TEST(Preview, CaptionsShowWholeWordsAtEverySize) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    for (const bool bold : {false, true}) {
        for (int size = 6; size <= 20; ++size) {
            SCOPED_TRACE(testing::Message() << "size " << size << (bold ? " bold" : ""));
            WindowStyle style = form.NewSettings();
            style.size = size;
            style.bold = bold;
            form.setNewSettings(style);
            form.CopySettings();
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

}  // namespace
}  // namespace tintora::test
