#pragma once

#include "core/ui/formsettingsstore.h"
#include "subcounter/subcounter.h"

#include <QFrame>
#include <QMainWindow>

#include <array>
#include <functional>

class QLabel;
class QToolButton;
class TAppStatus;

// One counter of the sub counter window: caption, value, method, ratio and three mouse buttons,
// outlined by its selection state. It paints what the window tells it; clicks go to the window.
class TSubCounterPanel : public QFrame {
    Q_OBJECT
public:
    explicit TSubCounterPanel(int index, QWidget* parent = nullptr);

    void ShowCounter(const TSubCounter& counter);
    void SetSelected(bool selected, bool windowActive);
    QString ValueText() const;
    QString RatioText() const;
    QString ModeText() const;
    QString CaptionText() const;
    QToolButton* Button(TSubCounterMouseButton button) const;
    // The point size the value is shown in (42, smaller when the text does not fit).
    int ValueFontPointSize() const;

signals:
    void Chosen(int index);
    void MouseButtonClicked(int index, TSubCounterMouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitValueFont();

    int Index = 0;
    bool Selected = false;
    bool WindowActive = false;
    QLabel* Caption = nullptr;
    QLabel* Value = nullptr;
    QLabel* Mode = nullptr;
    QLabel* Ratio = nullptr;
    std::array<QToolButton*, 3> Buttons{};
};

// The sub counter window "サブカウンタ": eight counters in two rows of four. The arrows, Tab and
// Shift+Tab move the selection; released letter and digit keys count as the settings assign
// them; the mouse chooses a counter and works its buttons.
class TForm_SubCounter : public QMainWindow, public TSubCounterListener, public TFormSettingsOwner {
    Q_OBJECT
public:
    // The counter and the status must outlive the window; the status line shows the status text.
    TForm_SubCounter(TSubCounter& counter, TAppStatus& status, QWidget* parent = nullptr);
    ~TForm_SubCounter() override;

    void SetOpenSettings(std::function<void()> open) { OpenSettings = std::move(open); }
    TSubCounterPanel& Panel(int index) const { return *Panels[static_cast<std::size_t>(index)]; }
    QString StatusLineText() const;

    // TSubCounterListener
    void OnSubCounterValueChanged(int index) override;
    void OnSubCounterSettingApplied(int index) override;
    void OnSubCounterSelectionChanged(int index) override;

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_SubCounter"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormSubCounter.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionOnly; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RefreshSelection();

    TSubCounter& Counter;
    std::array<TSubCounterPanel*, SubCounterCount> Panels{};
    QLabel* StatusLine = nullptr;
    std::function<void()> OpenSettings;
};
