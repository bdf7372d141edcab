#pragma once

#include "capture/datacapturelistener.h"

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QTableView;
class QTabWidget;
class QTimer;
class TDataCapture;
class TMessagePresenter;
class TPinStateChangeLogModel;

// "PIN状態変化ログ": the newest hundred entries of the pin state change log, renewed once a
// second, and its whole history in pages of 10,000; clearing the log and switching the raw line
// recording.
class TForm_PinStateChangeLog : public QWidget, public TDataCaptureListener {
    Q_OBJECT
public:
    static constexpr int RefreshIntervalMs = 1000;

    TForm_PinStateChangeLog(TDataCapture& engine, TMessagePresenter& messages, QWidget* parent = nullptr);
    ~TForm_PinStateChangeLog() override;

    // The once-a-second renewal, as the timer runs it.
    void RefreshNow();
    // "データクリア": asks first.
    void ClearWithQuestion();
    void SetRawRecording(bool on);

    // History paging: "<<", "<", ">", ">>".
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void NewestPage();
    std::int32_t Page() const;
    QString PageText() const;
    QString RangeText() const;

    TPinStateChangeLogModel& NewestModel() { return *Newest; }
    TPinStateChangeLogModel& HistoryModel() { return *History; }
    QAction* RawRecordingAction() const { return RawRecording; }
    QTabWidget* Tabs() const { return TabWidget; }

    // TDataCaptureListener
    void OnPinStateChangeLogAdded(std::uint32_t) override { workGridRefreshFlag_Newest100 = true; }
    void OnPinStateChangeLogCleared() override;

private:
    void ShowPage(std::int32_t page);
    void UpdatePageLabels();

    TDataCapture& Engine;
    TMessagePresenter& Messages;
    TPinStateChangeLogModel* Newest = nullptr;
    TPinStateChangeLogModel* History = nullptr;
    QTabWidget* TabWidget = nullptr;
    QTableView* NewestGrid = nullptr;
    QTableView* HistoryGrid = nullptr;
    QLabel* PageLabel = nullptr;
    QLabel* RangeLabel = nullptr;
    QAction* RawRecording = nullptr;
    QTimer* RefreshTimer = nullptr;
    bool workGridRefreshFlag_Newest100 = false;
    std::uint32_t ShownCount = 0;
};
