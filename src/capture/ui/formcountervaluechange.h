#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QSpinBox;
class TDataCapture;
class TMessagePresenter;
class TSystemSound;

// The guarded window "カウント数値変更" with which the user overwrites the games and bonus
// counters. A random confirmation code must be typed before the change is made.
class TForm_ExSetting_CounterValueChange : public QWidget {
    Q_OBJECT
public:
    static constexpr int BonusBoxCount = 8;
    static constexpr int MaxBonusCount = 99999;

    TForm_ExSetting_CounterValueChange(TDataCapture& engine, TMessagePresenter& messages, TSystemSound& sound,
                                       QWidget* parent = nullptr);

    // Loads the live values into the boxes.
    void ReloadValues();
    // Checks the code, asks, and writes the values back. Returns true when the values changed.
    bool ExecuteChange();

    std::int32_t ChangeCheckPass = 0;

    QSpinBox* TotalGamesBox() const { return TotalGames; }
    QSpinBox* Games1stBox() const { return Games1st; }
    QSpinBox* Games2ndBox() const { return Games2nd; }
    QSpinBox* BonusBox(int index) const { return BonusCounts[static_cast<std::size_t>(index)]; }
    QLineEdit* CodeEdit() const { return CodeInput; }
    QLabel* CodeLabel() const { return CodeText; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DrawNewCode();

    TDataCapture& Engine;
    TMessagePresenter& Messages;
    TSystemSound& Sound;
    QLabel* AllStartGames = nullptr;
    QSpinBox* TotalGames = nullptr;
    QSpinBox* Games1st = nullptr;
    QSpinBox* Games2nd = nullptr;
    std::array<QSpinBox*, BonusBoxCount> BonusCounts{};
    QLabel* CodeText = nullptr;
    QLineEdit* CodeInput = nullptr;
};
