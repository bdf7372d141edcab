/*
 * Tests the three rules for moving auto backup folders aside: whether a backup must be set aside
 * given whether it holds information and what its state text says, how a set-aside name is built
 * from the time without reusing a taken name, and which set-aside folders of one device fall
 * beyond the newest three.
 */
#include "datalog/autobackupsetaside.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace AutoBackupSetAside;

TEST(AutoBackupSetAsideTest, OnlyAListedBackupWhoseStateDoesNotSaySavedIsMovedAside) {
    struct TCase {
        const char* Name;
        bool HoldsInformation;
        std::optional<QByteArray> State;
        bool SetAside;
    };
    // Without backup information nothing is moved; with it, only a state reading as saved, with
    // either line end, keeps the backup in place, and a missing, empty, differently spelt or
    // unreadable state moves it aside.
    const TCase cases[] = {
        {"no backup information: nothing the recovery page could rebuild", false, std::nullopt, false},
        {"no backup information, unsaved state", false, StateText(true), false},
        {"unsaved play", true, StateText(true), true},
        {"saved play", true, StateText(false), false},
        {"saved play, line end of another system", true, QByteArray("UnsavedPlay=False\n"), false},
        {"no state file: written before states were kept", true, std::nullopt, true},
        {"empty state file: a write cut short", true, QByteArray(), true},
        {"state of another spelling", true, QByteArray("UnsavedPlay=no\r\n"), true},
        {"unreadable state", true, QByteArray("\xFF\xFE garbage"), true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MustSetAside(c.HoldsInformation, c.State), c.SetAside) << c.Name;
}

TEST(AutoBackupSetAsideTest, MovedAsideNamesCarryTheTimeAndNeverReuseATakenName) {
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    // The name is the folder name, .previous- and the time as yyyyMMdd-hhmmss; with the plain name
    // and _1 taken, the next free one is _2.
    EXPECT_EQ(SetAsideName(QStringLiteral("FT5X3K9A"), now, {}),
              QStringLiteral("FT5X3K9A.previous-20260102-030405"));
    EXPECT_EQ(SetAsideName(QStringLiteral("FT5X3K9A"), now,
                           {QStringLiteral("FT5X3K9A.previous-20260102-030405"),
                            QStringLiteral("FT5X3K9A.previous-20260102-030405_1")}),
              QStringLiteral("FT5X3K9A.previous-20260102-030405_2"));
}

TEST(AutoBackupSetAsideTest, OnlyTheNewestThreeOfADeviceFolderAreKept) {
    struct TCase {
        const char* Name;
        QStringList Names;
        QStringList Removed;
    };
    const QString a1 = QStringLiteral("SIM.previous-20260101-090000");
    const QString a2 = QStringLiteral("SIM.previous-20260101-100000");
    const QString a2b = QStringLiteral("SIM.previous-20260101-100000_2");
    const QString a2c = QStringLiteral("SIM.previous-20260101-100000_10");
    const QString a3 = QStringLiteral("SIM.previous-20260102-080000");
    const QString a4 = QStringLiteral("SIM.previous-20260103-070000");
    // Names order by time, then by numeric suffix, so _10 is newer than _2 and the plain name is
    // the oldest within its second; only names of the form SIM.previous-yyyyMMdd-hhmmss with an
    // optional suffix count.
    const TCase cases[] = {
        {"three are all kept", {QStringLiteral("SIM"), a1, a2, a3}, {}},
        {"the oldest of four goes", {a3, a1, a4, a2}, {a1}},
        {"within one second the number orders them", {a2c, a2b, a2, a3}, {a2}},
        {"the number counts as a number", {a2c, a2b, a3, a4}, {a2b}},
        {"other device folders and stray names are not counted",
         {a1, a2, a3, a4, QStringLiteral("SIMULATOR.previous-20200101-000000"),
          QStringLiteral("SIM.previous-2020"), QStringLiteral("SIM.previous-20200101-000000x"),
          QStringLiteral("XSIM.previous-20200101-000000"), QStringLiteral("SIM")},
         {a1}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NamesToRemove(c.Names, QStringLiteral("SIM")), c.Removed) << c.Name;
}

} // namespace
