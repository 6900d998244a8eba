/*
 * Tests how OrvelBtn saves and restores its properties through a PropertyBag with ReadProperties,
 * InitProperties and WriteProperties, and tests the bag's own rules. A Recorder logs the Change
 * and PropertyChanged signals in order, which pins the order of assignment: Picture, BackColor,
 * ControlStyle, then Value. Value's Change is raised before its notice. WriteProperties is checked
 * by writing into a bag and reading it back into a fresh button.
 */
#include <gtest/gtest.h>

#include <QPixmap>
#include <QSignalSpy>

#include "gui/controls/OrvelBtn.h"
#include "gui/controls/PropertyBag.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora {
namespace {

// Everything the control tells its host, in order.
class Recorder {
  public:
    // Both connections use context_ as receiver, so they are cut when the Recorder is destroyed,
    // even if the button lives on.
    explicit Recorder(OrvelBtn& button) {
        QObject::connect(&button, &OrvelBtn::Change, &context_,
                         [this](bool v) { log << (v ? "Change true" : "Change false"); });
        QObject::connect(&button, &OrvelBtn::PropertyChanged, &context_,
                         [this](const QString& name) { log << "notice " + name; });
    }
    QStringList log;

  private:
    QObject context_;
};

// A 16 by 16 red pixmap that is not null, so a stored picture can be told apart from none.
QPixmap picture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return pixmap;
}

TEST(OrvelBtnProperties, ReadPropertiesAssignsInOrderAndRaisesChangeOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QVariant>> stored;
        qint32 backColor;
        int style;
        bool value;
        bool hasPicture;
    };
    // The defaults seen here are back color 0x8000000F, style 0, value false and no picture.
    // 2147483664 is 0x80000010 read unsigned and must land as the same bit pattern in a qint32.
    // Strings that are not numbers fall back to the defaults.
    const Case cases[] = {
        {"nothing stored", {}, static_cast<qint32>(0x8000000F), 0, false, false},
        {"names in any case",
         {{"vALUE", true}, {"controlstyle", 1}, {"BACKCOLOR", 0x0000FF}, {"picture", picture()}},
         0x0000FF,
         1,
         true,
         true},
        {"a push button with a stored value",
         {{"Value", true}},
         static_cast<qint32>(0x8000000F),
         0,
         true,
         false},
        {"back color stored unsigned",
         {{"BackColor", 2147483664LL}},
         static_cast<qint32>(0x80000010),
         0,
         false,
         false},
        {"unreadable numbers take the defaults",
         {{"BackColor", QStringLiteral("red")}, {"ControlStyle", QStringLiteral("x")}},
         static_cast<qint32>(0x8000000F),
         0,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyBag bag;
        for (const auto& [name, value] : c.stored) {
            bag.WriteProperty(name, value);
        }
        OrvelBtn button;
        Recorder recorder(button);
        button.ReadProperties(bag);
        // In every case Change is raised exactly once per read, even when the value stays false,
        // and it falls between ControlStyle's notice and Value's.
        EXPECT_EQ(recorder.log,
                  (QStringList{"notice Picture", "notice BackColor", "notice ControlStyle",
                               c.value ? "Change true" : "Change false", "notice Value"}));
        EXPECT_EQ(button.BackColor(), c.backColor);
        EXPECT_EQ(button.ControlStyle(), c.style);
        // A push button keeps a stored true value, because style 0 does not force it off.
        EXPECT_EQ(button.Value(), c.value);
        EXPECT_EQ(button.Picture().isNull(), !c.hasPicture);
    }
}

TEST(OrvelBtnProperties, InitPropertiesResetsEverythingThroughTheSetters) {
    OrvelBtn button;
    button.setPicture(picture());
    button.setBackColor(0x123456);
    button.setControlStyle(1);
    button.setValue(true);
    Recorder recorder(button);
    // Resetting goes through the setters, so the log has the same five entries in the same order
    // as a read.
    button.InitProperties();
    EXPECT_EQ(recorder.log, (QStringList{"notice Picture", "notice BackColor",
                                         "notice ControlStyle", "Change false", "notice Value"}));
    EXPECT_TRUE(button.Picture().isNull());
    EXPECT_EQ(button.BackColor(), static_cast<qint32>(0x8000000F));
    EXPECT_EQ(button.ControlStyle(), 0);
    EXPECT_FALSE(button.Value());
}

TEST(OrvelBtnProperties, WritePropertiesStoresWhatDiffersFromTheDefaultsAndThePicture) {
    struct Case {
        const char* name;
        qint32 backColor;
        int style;
        bool value;
        QStringList stored;
    };
    // Picture is stored even at its default; the rest are stored only when they differ from the
    // defaults, in the order ReadProperties reads them.
    const Case cases[] = {
        {"defaults", static_cast<qint32>(0x8000000F), 0, false, {"Picture"}},
        {"toggle that is on",
         static_cast<qint32>(0x8000000F),
         1,
         true,
         {"Picture", "ControlStyle", "Value"}},
        {"everything", 0x00FF00, 2, true, {"Picture", "BackColor", "ControlStyle", "Value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvelBtn button;
        button.setPicture(picture());
        button.setBackColor(c.backColor);
        button.setControlStyle(c.style);
        button.setValue(c.value);
        PropertyBag bag;
        button.WriteProperties(bag);
        EXPECT_EQ(bag.names(), c.stored);

        // Left over from an earlier save, a value now at its default is dropped.
        PropertyBag old;
        // These older entries are written under other letter cases. Since names match ignoring
        // case, WriteProperties removes them when the value is back at its default and keeps them
        // otherwise.
        old.WriteProperty("value", true);
        old.WriteProperty("BACKCOLOR", 7);
        button.WriteProperties(old);
        EXPECT_EQ(old.contains("Value"), c.stored.contains("Value"));
        EXPECT_EQ(old.contains("BackColor"), c.stored.contains("BackColor"));

        OrvelBtn copy;
        QSignalSpy changes(&copy, &OrvelBtn::Change);
        copy.ReadProperties(bag);
        EXPECT_EQ(copy.BackColor(), c.backColor);
        EXPECT_EQ(copy.ControlStyle(), c.style);
        EXPECT_EQ(copy.Value(), c.value);
        // Equal cache keys show that the copy holds the same pixmap data that was saved.
        EXPECT_EQ(copy.Picture().cacheKey(), button.Picture().cacheKey());
        // Reading back raises Change once, carrying the restored value.
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes.at(0).at(0).toBool(), c.value);
    }
}

TEST(OrvelBtnProperties, BagKeepsFirstWrittenOrderAndIgnoresLetterCase) {
    PropertyBag bag;
    // Without a third argument the value is stored unconditionally; with one, a value equal to it
    // removes the entry.
    bag.WriteProperty("Picture", 1);
    bag.WriteProperty("BackColor", 2, 0);
    bag.WriteProperty("ControlStyle", 3, 0);
    // This matches BackColor regardless of case: the value becomes 5, but the name keeps its first
    // spelling and position.
    bag.WriteProperty("backcolor", 5, 0);
    EXPECT_EQ(bag.names(), (QStringList{"Picture", "BackColor", "ControlStyle"}));
    EXPECT_EQ(bag.ReadProperty("BACKCOLOR", 9).toInt(), 5);
    // A missing name yields the default handed to ReadProperty.
    EXPECT_EQ(bag.ReadProperty("Value", 9).toInt(), 9);
    // 0 equals the given default, so ControlStyle is removed and the remaining names keep their
    // order.
    bag.WriteProperty("CONTROLSTYLE", 0, 0);
    EXPECT_EQ(bag.names(), (QStringList{"Picture", "BackColor"}));
}

}  // namespace
}  // namespace tintora
