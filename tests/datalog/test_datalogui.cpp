/*
 * Checks how a data log file service carries a window's form settings document inside the archive
 * it saves and loads. The fixture wires a test window to a settings store through a form-settings
 * member, registers that member under the FormVirtualBalance slot and turns event pumping off. The
 * tests check four things. Loading restores the window's own option, but it restores the position
 * only once the service is told to use saved form positions. A damaged document leaves the window
 * untouched and the load complete. A progress panel is visible while a save runs and hidden after
 * it.
 */
#include "datalogtestsupport.h"

#include "core/appfolders.h"
#include "core/formsettingslock.h"
#include "core/ui/formsettingsstore.h"
#include "core/xmlinifile.h"
#include "datalog/datalogfileservice.h"
#include "datalog/datalogtexts.h"
#include "datalog/ui/datalogformsettingsmember.h"
#include "datalog/ui/formdatalogprogress.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window with a position and one display option of its own.
class TTestWindow : public QWidget, public TFormSettingsOwner {
public:
    // Written to and read from section "Setting", key "LendingRate". The tests set it before and
    // after a save and then compare it after a load to see whether the document was applied.
    int Option = 0;

    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_VirtuanBalance"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormVirtualBalance.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionOnly; }
    // A missing key reads back as 0. Read and Write use the same section and key, so a round trip
    // returns the saved value.
    void ReadFormSettingSections(const TXmlIniFile& ini) override {
        Option = ini.ReadInteger(QStringLiteral("Setting"), QStringLiteral("LendingRate"), 0);
    }
    void WriteFormSettingSections(TXmlIniFile& ini) const override {
        ini.WriteInteger(QStringLiteral("Setting"), QStringLiteral("LendingRate"), Option);
    }
};

class DataLogUiTest : public ::testing::Test {
protected:
    // Members are built in declaration order. Dir must exist before Folders takes its path, Lock
    // and Folders before Store, Store and Window before Member, and Session before Service, so
    // reordering the fields would hand unbuilt objects to these constructors.
    DataLogUiTest()
        : Folders(Dir.path()), Store(Lock, Folders), Member(Store, Window),
          Service(Session.Engine, Folders, Session.Messages, Session.Status) {
        Service.SetEventPumping(TDataLogEventPumping::None);
        // Only members in the registry are written to and read from the archive, so without this
        // line the window document would never reach the file.
        Service.Registry().Register(TDataLogMemberSlot::FormVirtualBalance, &Member);
        Window.resize(200, 100);
    }

    QTemporaryDir Dir;
    TAppFolders Folders;
    TFormSettingsLock Lock;
    TFormSettingsStore Store;
    TTestWindow Window;
    TDataLogFormSettingsMember Member;
    TTestSession Session;
    TDataLogFileService Service;
};

TEST_F(DataLogUiTest, WindowDocumentsTravelWithTheFileAndMoveWindowsOnlyWhenAsked) {
    Window.move(40, 30);
    Window.Option = 7;
    const QString path = Dir.filePath(QStringLiteral("forms.rlbkz"));
    // An empty second argument is passed. The save must report Written before the archive is
    // inspected.
    ASSERT_EQ(Service.SaveDataLogFile(path, QString()).Outcome, TDataLogSaveOutcome::Written);
    TMemberList members = ReadArchiveMembers(path);
    ASSERT_TRUE(FindMember(members, QStringLiteral("FormVirtualBalance.Setting")));
    // The window document is expected to be the archive's last member.
    EXPECT_EQ(members.last().first, QStringLiteral("FormVirtualBalance.Setting"));

    Window.move(90, 80);
    Window.Option = 1;
    // The option comes back as 7 from the file, while the position stays at 90,80 because saved
    // positions are not used by default.
    ASSERT_EQ(Service.LoadDataLogFile(path).Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(Window.Option, 7);
    EXPECT_EQ(Window.pos(), QPoint(90, 80));

    // With saved positions switched on, the same file now moves the window back to the 40,30 it
    // had when saved.
    Service.SetUseDataLogSavedFormPos(TUseSavedFormPos::Yes);
    ASSERT_EQ(Service.LoadDataLogFile(path).Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(Window.pos(), QPoint(40, 30));
}

TEST_F(DataLogUiTest, BrokenWindowDocumentLeavesTheWindowAndTheLoadComplete) {
    Window.Option = 3;
    const QString path = Dir.filePath(QStringLiteral("broken.rlbkz"));
    ASSERT_EQ(Service.SaveDataLogFile(path, QString()).Outcome, TDataLogSaveOutcome::Written);
    TMemberList members = ReadArchiveMembers(path);
    *FindMember(members, QStringLiteral("FormVirtualBalance.Setting")) = QByteArray("<unclosed");
    WriteArchiveMembers(path, members);
    Window.Option = 5;

    const TDataLogLoadResult result = Service.LoadDataLogFile(path);

    // The load still counts as Complete. Option stays 5 instead of the saved 3, and the problem
    // list names the broken document.
    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(Window.Option, 5);
    EXPECT_TRUE(
        result.Problems.join(QLatin1Char(' ')).contains(QStringLiteral("FormVirtualBalance.Setting")));
}

TEST_F(DataLogUiTest, ProgressPanelShowsWhileASaveRuns) {
    QWidget manager;
    manager.resize(300, 200);
    TForm_DataLogProgress panel(Service, &manager);
    QStringList seen;
    // Texts are recorded only while the panel is visible to its parent, so `seen` holds exactly
    // what was shown during the save.
    QObject::connect(&Service, &TDataLogFileService::ProgressTextChanged, [&] {
        if (panel.isVisibleTo(&manager))
            seen.append(panel.PanelText() + QLatin1Char('|') + panel.ProgressText());
    });

    ASSERT_EQ(Service.SaveDataLogFile(Dir.filePath(QStringLiteral("p.rlbkz")), QString()).Outcome,
              TDataLogSaveOutcome::Written);

    ASSERT_FALSE(seen.isEmpty());
    // The first shown state is the save panel text with "-" as the progress text.
    EXPECT_EQ(seen.first(), DataLogTexts::SavePanelText + QStringLiteral("|-"));
    // Once SaveDataLogFile returns, the panel is hidden again.
    EXPECT_FALSE(panel.isVisibleTo(&manager));
}

} // namespace
