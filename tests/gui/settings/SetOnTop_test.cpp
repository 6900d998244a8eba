/*
 * Tests SetOnTop, which sets or clears a widget's stay-on-top hint. A Snapshot records geometry,
 * visibility, the QWindow, its native id and every other window flag. expectOnlyStackingChanged
 * compares a later state with it, showing the hint changes with no hide, no move and no new native
 * window. The same check runs on a plain widget, the main window and a VersionCheck dialog it
 * owns. Further tests set the hint before a window is shown and use VersionCheck's own on-top
 * argument.
 */
#include "gui/settings/SetOnTop.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QIcon>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "gui/app/FormMain.h"
#include "gui/icq/VersionCheck.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

bool onTop(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

struct Snapshot {
    QRect geometry;
    bool visible;
    QWindow* handle;
    WId id;
    Qt::WindowFlags otherFlags;
};

Snapshot snapshot(const QWidget& w) {
    // The on-top hint is masked out, so only the other flags are compared.
    return {w.geometry(), w.isVisible(), w.windowHandle(), w.internalWinId(),
            w.windowFlags() & ~Qt::WindowFlags(Qt::WindowStaysOnTopHint)};
}

void expectOnlyStackingChanged(const Snapshot& before, const QWidget& w) {
    const Snapshot after = snapshot(w);
    EXPECT_EQ(after.geometry, before.geometry);
    EXPECT_EQ(after.visible, before.visible);
    EXPECT_EQ(after.handle, before.handle) << "native window recreated";
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.otherFlags, before.otherFlags);
}

struct WindowCase {
    const char* name;
    // make returns the window to test. keep owns that window when the harness does not, and stays
    // empty for the main window.
    std::function<QWidget*(FormHarness&, std::unique_ptr<QWidget>&)> make;
};

TEST(SetOnTop, ChangesOnlyTheStackingOfAShownWindow) {
    const WindowCase cases[] = {
        {"plain window",
         [](FormHarness&, std::unique_ptr<QWidget>& keep) {
             keep = std::make_unique<QWidget>();
             keep->setGeometry(130, 170, 300, 200);
             return keep.get();
         }},
        {"main window",
         [](FormHarness& h, std::unique_ptr<QWidget>&) -> QWidget* {
             h.prepare(HiveText());
             return &h.start();
         }},
        {"dialog owned by the main window",
         [](FormHarness& h, std::unique_ptr<QWidget>& keep) {
             h.prepare(HiveText());
             keep = std::make_unique<VersionCheck>(&h.start(), QIcon(), 2, false);
             return keep.get();
         }},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        std::unique_ptr<QWidget> keep;
        QWidget* w = c.make(h, keep);
        if (!w->isVisible()) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        ASSERT_NE(w->windowHandle(), nullptr);
        const Snapshot before = snapshot(*w);
        ASSERT_FALSE(onTop(*w));

        // Releasing a window that is not on top changes nothing.
        SetOnTop(w, false);
        EXPECT_FALSE(onTop(*w));
        expectOnlyStackingChanged(before, *w);

        // Repeated values check that setting a state the window already has changes nothing;
        // alternating values check that the hint can be set and cleared in turn.
        for (bool flag : {true, true, false, true, false}) {
            SCOPED_TRACE(flag ? "on" : "off");
            SetOnTop(w, flag);
            EXPECT_EQ(onTop(*w), flag);
            // Both the widget's flags and its QWindow's flags must follow, so the hint reaches the
            // native window without recreating it.
            EXPECT_EQ(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), flag);
            expectOnlyStackingChanged(before, *w);
        }
        w->hide();
    }
}

TEST(SetOnTop, BeforeTheWindowIsShownTheFlagReachesTheNativeWindow) {
    QWidget w;
    w.resize(200, 100);
    // The hint is set before show(), while no native window exists, yet it must be there once that
    // window is created, with the size untouched.
    SetOnTop(&w, true);
    EXPECT_TRUE(onTop(w));
    EXPECT_FALSE(w.isVisible());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.size(), QSize(200, 100));
}

TEST(SetOnTop, VersionCheckPutsItselfOnTopWhenAsked) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        FormHarness h;
        h.prepare(HiveText());
        // The last constructor argument decides whether the dialog puts itself on top, and that
        // choice holds both before and after it is shown.
        VersionCheck dialog(&h.start(), QIcon(), 2, flag);
        EXPECT_EQ(onTop(dialog), flag);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), flag);
        dialog.hide();
    }
}

}  // namespace
}  // namespace tintora::test
