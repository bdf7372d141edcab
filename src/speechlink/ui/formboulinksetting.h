#pragma once

#include "speechlink/boulinkmessages.h"
#include "speechlink/boulinksetting.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TAppFolders;
class TAppStatus;
class TBouLinkService;
class TMessagePresenter;
class TSystemSound;

// "棒読みちゃん連携": the connection, the link switch and the message templates of the speech
// link on four pages. Each group's "適用" takes its values into the link's settings; each
// "テスト" sends its template at once with sample values while the link is on.
class TForm_BouLinkSetting : public QWidget {
    Q_OBJECT
public:
    using TCounterTextsSource = std::function<TBouLinkCounterTexts()>;

    // The services must outlive the window. counterTexts gives the bonus counters and captions
    // that the bonus test buttons fill in.
    TForm_BouLinkSetting(TBouLinkService& service, TAppStatus& status, TMessagePresenter& messages,
                         TSystemSound& sound, const TAppFolders& folders, TCounterTextsSource counterTexts,
                         QWidget* parent = nullptr);

    // Fills every page from the link's settings.
    void ShowSetting(const TBouLinkSetting& setting);

    // Applying the groups (the "適用" buttons).
    bool ApplyConnection();
    void ApplyGamesItems();
    void ApplyArriveGames();
    void ApplyRemainGames();
    void ApplyBonusStart();
    void ApplyBonusEnd();
    void ApplyCoinRecords();
    void ApplyTotalCoinIn();

    // The games counter 1 item list: false (with a warning beep) when the value is listed
    // already or the list is full.
    bool AddGamesItem(int games);
    void DeleteSelectedGamesItem();
    void ClearGamesItems();
    void InitGamesItems();
    int GamesItemCount() const;

    // Settings files in "ExternalAppConfig/"; loading never switches the link.
    bool LoadSettingFile(const QString& path);
    bool SaveSettingFile(const QString& path);

    // The text the games counter 1 test button sends.
    QString GamesItemTestText() const;

private:
    struct TMessageRow {
        QCheckBox* Enabled = nullptr;
        QLineEdit* Text = nullptr;
    };
    struct TCoinRecordRow {
        QCheckBox* Enabled = nullptr;
        QLineEdit* Text = nullptr;
        std::array<QCheckBox*, BouLinkUpdateCoinsTimingCount + 1> Timing{};
    };

    QWidget* BuildLinkPage();
    QWidget* BuildGamesPage();
    QWidget* BuildBonusPage();
    QWidget* BuildCoinsPage();
    QPushButton* TestButton(const std::function<QString()>& text);
    QPushButton* ApplyButton(const std::function<void()>& apply);
    void ApplyChanged(const TBouLinkSetting& setting, const QString& statusText);
    void ShowLinkState();
    void ShowGamesItems(const std::vector<TBouLinkGamesMessageItem>& items);
    std::vector<TBouLinkGamesMessageItem> EditedGamesItems() const;
    void SelectGamesRow(int row);
    void ChooseAndLoadFile();
    void ChooseAndSaveFile();

    TBouLinkService& Service;
    TAppStatus& Status;
    TMessagePresenter& MessagePresenter;
    TSystemSound& Sound;
    const TAppFolders& Folders;
    TCounterTextsSource CounterTexts;

    QTabWidget* Pages = nullptr;
    // Connection and link
    QLineEdit* HostEdit = nullptr;
    QSpinBox* PortBox = nullptr;
    QLineEdit* VoiceEdit = nullptr;
    QLabel* StateLabel = nullptr;
    QPushButton* LinkButton = nullptr;
    // Games counter 1
    TMessageRow GamesBase;
    QStandardItemModel* GamesItemModel = nullptr;
    QTableView* GamesItemView = nullptr;
    QSpinBox* GamesItemBox = nullptr;
    // Milestones
    TMessageRow Arrive;
    QComboBox* ArriveCountType = nullptr;
    QComboBox* ArriveCycle = nullptr;
    // Remaining and last game
    QComboBox* RemainCountType = nullptr;
    QSpinBox* RemainGamesBox = nullptr;
    TMessageRow Remain;
    std::array<QCheckBox*, 6> RemainPoints{};
    TMessageRow Last;
    QCheckBox* CountDownEnabled = nullptr;
    QComboBox* CountDownIndex = nullptr;
    // Bonuses
    std::array<TMessageRow, BouLinkBonusCounterCount> BonusStart{};
    TMessageRow BonusStartPayoutCheck;
    std::array<TMessageRow, BouLinkBonusCounterCount> BonusEnd{};
    TMessageRow BonusEndUnReadched;
    // Coins
    std::array<TCoinRecordRow, 3> CoinRecords{};
    TMessageRow CoinInCycle;
    QComboBox* CoinInCycleIndex = nullptr;
    TMessageRow CoinInCountDown;
    QSpinBox* LimitBox = nullptr;
    QSpinBox* NoticePeriodBox = nullptr;
    QLineEdit* LimitJustEdit = nullptr;
    QLineEdit* LimitOverEdit = nullptr;
};
