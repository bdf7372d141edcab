/*
 * Builds and drives a guarded window for overwriting the games counters and the eight bonus
 * counts. The constructor lays out the boxes and a code row, then loads the live values and draws
 * a first code. ReloadValues copies the engine's GamesValue and BonusValue into the boxes, and
 * showEvent repeats it with a fresh code each time the window appears. ExecuteChange writes back
 * only when the typed text equals the drawn code and the user answers yes. It then hands one
 * TCounterValuesChange to the engine and draws a new code, so each code allows one change.
 */
#include "capture/ui/formcountervaluechange.h"

#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/systemsound.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace {
const QString WindowCaption = QStringLiteral("カウント数値変更");
const QString AllStartGamesCaption = QStringLiteral("累計スタート数");
const QString TotalGamesCaption = QStringLiteral("総ゲーム数");
const QString Games1stCaption = QStringLiteral("ゲーム数１");
const QString Games2ndCaption = QStringLiteral("ゲーム数２");
const QString BonusCaption = QStringLiteral("ボーナス%1");
const QString ReloadText = QStringLiteral("現在値取得");
const QString ExecuteText = QStringLiteral("変更実施");
const QString CodePrefix = QStringLiteral("確認CODE:");
const QString QuestionCaption = QStringLiteral("カウンタ数値変更");
const QString QuestionText =
    QStringLiteral("本当にカウンタ数値の変更を行いますか？\r\n(一部データの整合性に不具合が発生します)");
// ExecuteChange fills change.BonusCount with one entry per box, so a size mismatch between the
// record and BonusBoxCount fails to compile instead of indexing past either array.
static_assert(std::tuple_size_v<decltype(TCounterValuesChange::BonusCount)> ==
              TForm_ExSetting_CounterValueChange::BonusBoxCount);
// The inclusive range 1000 to 9999 gives every code exactly four digits, which matches the
// four-character limit of CodeInput.
constexpr int CodeLowest = 1000;
constexpr int CodeHighest = 9999;
} // namespace

TForm_ExSetting_CounterValueChange::TForm_ExSetting_CounterValueChange(TDataCapture& engine,
                                                                       TMessagePresenter& messages,
                                                                       TSystemSound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window), Engine(engine), Messages(messages), Sound(sound) {
    setObjectName(QStringLiteral("TForm_ExSetting_CounterValueChange"));
    setWindowTitle(WindowCaption);

    auto* games = new QGroupBox(this);
    auto* gamesForm = new QFormLayout(games);
    AllStartGames = new QLabel(games);
    TotalGames = new QSpinBox(games);
    Games1st = new QSpinBox(games);
    Games2nd = new QSpinBox(games);
    for (QSpinBox* box : {TotalGames, Games1st, Games2nd}) {
        box->setMinimumWidth(100);
        box->setAlignment(Qt::AlignRight);
    }
    gamesForm->addRow(AllStartGamesCaption, AllStartGames);
    gamesForm->addRow(TotalGamesCaption, TotalGames);
    gamesForm->addRow(Games1stCaption, Games1st);
    gamesForm->addRow(Games2ndCaption, Games2nd);

    auto* bonus = new QGroupBox(this);
    auto* bonusGrid = new QGridLayout(bonus);
    // Boxes run down four rows and then start a new column pair. For example, index 5 goes to row
    // 5 % 4 = 1, with its caption "ボーナス6" in column (5 / 4) * 2 = 2 and its box in column 3.
    for (int index = 0; index < BonusBoxCount; ++index) {
        auto* box = new QSpinBox(bonus);
        box->setRange(0, MaxBonusCount);
        box->setAlignment(Qt::AlignRight);
        BonusCounts[static_cast<std::size_t>(index)] = box;
        bonusGrid->addWidget(new QLabel(BonusCaption.arg(index + 1), bonus), index % 4, (index / 4) * 2);
        bonusGrid->addWidget(box, index % 4, (index / 4) * 2 + 1);
    }

    CodeText = new QLabel(this);
    CodeInput = new QLineEdit(this);
    // The digits-only flag is only a hint to input methods; ExecuteChange still rejects text that
    // toInt cannot parse.
    CodeInput->setMaxLength(4);
    CodeInput->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* reload = new QPushButton(ReloadText, this);
    auto* execute = new QPushButton(ExecuteText, this);
    connect(reload, &QPushButton::clicked, this, &TForm_ExSetting_CounterValueChange::ReloadValues);
    connect(execute, &QPushButton::clicked, this, &TForm_ExSetting_CounterValueChange::ExecuteChange);
    // Pressing Enter in the code field runs the same check as the button; the bool result is
    // dropped by the signal connection.
    connect(CodeInput, &QLineEdit::returnPressed, this, &TForm_ExSetting_CounterValueChange::ExecuteChange);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(CodeText);
    codeRow->addWidget(CodeInput);
    codeRow->addStretch(1);
    codeRow->addWidget(reload);
    codeRow->addWidget(execute);
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(games);
    boxes->addWidget(bonus);
    layout->addLayout(boxes);
    layout->addLayout(codeRow);

    ReloadValues();
    DrawNewCode();
}

void TForm_ExSetting_CounterValueChange::ReloadValues() {
    const TGamesValue& games = Engine.Values().GamesValue;
    // A negative all-start total is clamped to 0 so the upper bound is never below the lower.
    // Ranges are set before values because setValue clamps to the current range. With a limit of
    // 500, a stored 600 shows as 500, and ExecuteChange would then write 500 back.
    const int limit = std::max(0, games.Total_AllStartGames);
    AllStartGames->setText(QString::number(games.Total_AllStartGames));
    for (QSpinBox* box : {TotalGames, Games1st, Games2nd})
        box->setRange(0, limit);
    TotalGames->setValue(games.Total_TotalGames);
    Games1st->setValue(games.NowGames_Games1st);
    Games2nd->setValue(games.NowGames_Games2nd);
    const TBonusValue& bonus = Engine.Values().BonusValue;
    for (int index = 0; index < BonusBoxCount; ++index)
        BonusCounts[static_cast<std::size_t>(index)]->setValue(
            bonus.BonusCount[static_cast<std::size_t>(index)]);
}

void TForm_ExSetting_CounterValueChange::DrawNewCode() {
    // The upper bound of bounded is exclusive, hence the + 1 to make 9999 reachable.
    ChangeCheckPass = QRandomGenerator::global()->bounded(CodeLowest, CodeHighest + 1);
    CodeText->setText(CodePrefix + QString::number(ChangeCheckPass));
    // Clearing the field stops text typed for an earlier code from carrying over to the new one.
    CodeInput->clear();
}

bool TForm_ExSetting_CounterValueChange::ExecuteChange() {
    bool isNumber = false;
    const int typed = CodeInput->text().toInt(&isNumber);
    // A wrong or non-numeric entry only clears the field. The drawn code stays, so the user can
    // retry against the same code.
    if (!isNumber || typed != ChangeCheckPass) {
        CodeInput->clear();
        return false;
    }
    // Answering no leaves both the typed text and the drawn code in place.
    if (!Messages.AskYesNo(QuestionCaption, QuestionText))
        return false;

    TCounterValuesChange change;
    change.Total_TotalGames = TotalGames->value();
    change.NowGames_Games1st = Games1st->value();
    change.NowGames_Games2nd = Games2nd->value();
    for (int index = 0; index < BonusBoxCount; ++index)
        change.BonusCount[static_cast<std::size_t>(index)] =
            BonusCounts[static_cast<std::size_t>(index)]->value();
    Engine.ChangeCounterValues(change);
    // A new code after each change means the same typed code cannot repeat the change.
    DrawNewCode();
    Sound.Beep(1);
    return true;
}

void TForm_ExSetting_CounterValueChange::showEvent(QShowEvent* event) {
    // Reloading on every show makes the boxes reflect counters that moved while the window was
    // hidden.
    ReloadValues();
    DrawNewCode();
    QWidget::showEvent(event);
}
