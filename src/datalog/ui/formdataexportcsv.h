#pragma once

#include "datalog/logrowtexts.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class TAppFolders;
class TDataCapture;
class TMessagePresenter;
class TSystemSound;

// The CSV export window "データエクスポート(CSV)": one group of column switches per log and a button
// per log that asks for a file name and writes the file. The switches are not saved.
class TForm_DataExportCSV : public QWidget {
    Q_OBJECT
public:
    // bonusFilter gives the bonus log window's current list filter.
    TForm_DataExportCSV(TDataCapture& engine, const TAppFolders& folders, TMessagePresenter& messages,
                        TSystemSound& sound, std::function<TBonusLogFilter()> bonusFilter,
                        QWidget* parent = nullptr);

    void DataExportCSV_GamesLog();
    void DataExportCSV_BonusLog();
    // Writes without a dialog (the buttons call these with the chosen name); false after a message.
    bool ExportGamesLogTo(const QString& path);
    bool ExportBonusLogTo(const QString& path);

    std::vector<bool> GamesColumns() const;
    std::vector<bool> BonusColumns() const;
    void SetAllGames(bool on);
    void SetAllBonus(bool on);

    // Replaces the save dialog (tests): returns the chosen path, empty when cancelled.
    void SetFileChooser(std::function<QString(const QString& title, const QString& folder)> chooser) {
        FileChooser = std::move(chooser);
    }

private:
    QString ChooseFile(const QString& title);
    void ReportWriteError(const QString& path, const QString& error);

    TDataCapture& Engine;
    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    TSystemSound& Sound;
    std::function<TBonusLogFilter()> BonusFilter;
    std::function<QString(const QString&, const QString&)> FileChooser;
    std::vector<QCheckBox*> GamesSwitches;
    std::vector<QCheckBox*> BonusSwitches;
};
