#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class TFormSettingsLock;
class TFormSettingsStore;
class TAppFolders;
class TForm_PayoutCount;
class TMessagePresenter;

// "コイン払出しカウント　表示項目設定": which payout sizes the payout count window lists. Every change
// hands the mask to the window at once; the settings can be kept as a preset file.
class TForm_PayoutCountSetting : public QWidget {
    Q_OBJECT
public:
    TForm_PayoutCountSetting(TForm_PayoutCount& payoutCount, TFormSettingsStore& store,
                             const TAppFolders& folders, TMessagePresenter& messages,
                             QWidget* parent = nullptr);

    // Sets the switches from the window's mask.
    void TakeShowItemFlag();
    void SetAll(bool on);
    QCheckBox& Switch(int payoutSize) { return *Switches.at(payoutSize - 1); }
    bool LoadPreset(const QString& path);
    bool SavePreset(const QString& path);

    void SetFileChooser(std::function<QString(bool save)> chooser) { FileChooser = std::move(chooser); }

private:
    void ApplyMask();

    TForm_PayoutCount& PayoutCount;
    TFormSettingsStore& Store;
    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    std::array<QCheckBox*, 17> Switches{};
    bool Updating = false;
    std::function<QString(bool)> FileChooser;
};
