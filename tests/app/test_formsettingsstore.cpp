/*
 * Tests that the form settings store writes a window's own Form keys before its other sections,
 * and that it reads a document back into the window's size and options. Further cases cover the
 * default size when none is stored, and reading options while leaving the size alone when
 * positions are not used. Others check that a malformed document changes nothing and that a saved
 * file round-trips into a new window. The fixture builds a temporary folder tree, a lock and a
 * store over both, and creates the folders in SetUp before any test saves.
 */
#include "core/appfolders.h"
#include "core/formsettingslock.h"
#include "core/ui/formsettingsstore.h"
#include "core/xmlinifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window with a size and one display option of its own.
class TSizedWindow : public TFormSettingsOwner {
public:
    // The widget the store sizes and positions; the store reaches it only through
    // FormSettingWidget.
    QWidget Widget;
    // The value "initial" lets a test see whether a read touched the option.
    QString Option = QStringLiteral("initial");

    QWidget& FormSettingWidget() override { return Widget; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_Test"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormTest.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionAndSize; }
    // The size the store falls back to when a document has no Width or Height, as
    // AMissingSizeTakesTheWindowsDefault expects.
    QSize FormSettingDefaultSize() const override { return {800, 480}; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override {
        // The current Option is passed as the default, so a document without Options/Value leaves
        // it unchanged.
        Option = ini.ReadString(QStringLiteral("Options"), QStringLiteral("Value"), Option);
    }
    void WriteFormSettingSections(TXmlIniFile& ini) const override {
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("Value"), Option);
    }
};

class FormSettingsStoreTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: Dir must exist before Folders takes its path, and
    // Lock and Folders before Store binds to them.
    QTemporaryDir Dir;
    TAppFolders Folders{Dir.path()};
    TFormSettingsLock Lock;
    TFormSettingsStore Store{Lock, Folders};
    TSizedWindow Window;

    // The folders are created before any test runs, so WriteAtDestruction has an AppSetting folder
    // to save into.
    void SetUp() override { Folders.CreateAll(); }
};

TEST_F(FormSettingsStoreTest, WritesTheFormKeysThenTheOtherSections) {
    Window.Widget.setGeometry(40, 30, 300, 200);
    Window.Option = QStringLiteral("x");
    const QByteArray bytes = Store.Write(Window);
    // The Form section opens directly under the root with Top first, using CRLF line ends and
    // two-space indentation.
    EXPECT_TRUE(bytes.contains("<FormSetting_Test>\r\n  <Form>\r\n    <Form Name=\"Top\">"));
    // FirstTime follows Width and Height and closes the Form section, and Options comes right
    // after it.
    EXPECT_TRUE(bytes.contains("<Form Name=\"Width\">300</Form>\r\n    <Form Name=\"Height\">200</Form>\r\n"
                               "    <Form Name=\"FirstTime\">False</Form>\r\n  </Form>\r\n  <Options>"));
}

TEST_F(FormSettingsStoreTest, ReadSizesTheWindowAndAppliesItsOptions) {
    const QByteArray document = "<FormSetting_Test><Form>"
                                "<Form Name=\"Top\">10</Form><Form Name=\"Left\">20</Form>"
                                "<Form Name=\"Width\">640</Form><Form Name=\"Height\">360</Form>"
                                "<Form Name=\"FirstTime\">False</Form></Form>"
                                "<Options><Options Name=\"Value\">stored</Options></Options></FormSetting_Test>";
    // With TUsePosition::Yes the stored 640 × 360 replaces the window's size.
    ASSERT_TRUE(Store.Read(Window, document, WindowPlacement::TUsePosition::Yes));
    EXPECT_EQ(Window.Widget.size(), QSize(640, 360));
    EXPECT_EQ(Window.Option, QStringLiteral("stored"));
}

TEST_F(FormSettingsStoreTest, AMissingSizeTakesTheWindowsDefault) {
    // An empty root carries no Form keys, so the size falls back to FormSettingDefaultSize, 800 ×
    // 480.
    ASSERT_TRUE(Store.Read(Window, "<FormSetting_Test/>", WindowPlacement::TUsePosition::Yes));
    EXPECT_EQ(Window.Widget.size(), QSize(800, 480));
}

TEST_F(FormSettingsStoreTest, WithoutUsingPositionsTheWindowKeepsItsSizeButTakesItsOptions) {
    Window.Widget.resize(300, 200);
    const QByteArray document = "<FormSetting_Test><Form><Form Name=\"Width\">640</Form>"
                                "<Form Name=\"FirstTime\">False</Form></Form>"
                                "<Options><Options Name=\"Value\">preset</Options></Options></FormSetting_Test>";
    // With TUsePosition::No the stored Width of 640 is ignored and the size stays 300 × 200, but
    // the options are still read.
    ASSERT_TRUE(Store.Read(Window, document, WindowPlacement::TUsePosition::No));
    EXPECT_EQ(Window.Widget.size(), QSize(300, 200));
    EXPECT_EQ(Window.Option, QStringLiteral("preset"));
}

TEST_F(FormSettingsStoreTest, AMalformedDocumentChangesNothing) {
    Window.Widget.resize(300, 200);
    QString error;
    // The document stops inside an unclosed Form. Read returns false and fills error, and the
    // checks below show that neither the size nor the option moved.
    EXPECT_FALSE(Store.Read(Window, "<FormSetting_Test><Form>", WindowPlacement::TUsePosition::Yes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Window.Widget.size(), QSize(300, 200));
    EXPECT_EQ(Window.Option, QStringLiteral("initial"));
}

TEST_F(FormSettingsStoreTest, DestructionWritesTheFileThatCreationReads) {
    Window.Widget.resize(500, 400);
    Window.Option = QStringLiteral("kept");
    // Saves to AppSetting/FormTest.Setting under the test folders. A fresh window given to
    // ReadAtCreation then picks up the same size and option.
    ASSERT_TRUE(Store.WriteAtDestruction(Window));
    EXPECT_TRUE(QFile::exists(Folders.Path(QStringLiteral("AppSetting/FormTest.Setting"))));

    TSizedWindow next;
    Store.ReadAtCreation(next);
    EXPECT_EQ(next.Widget.size(), QSize(500, 400));
    EXPECT_EQ(next.Option, QStringLiteral("kept"));
}

} // namespace
