#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TDataCaptureDevice;
class TDeviceListModel;

// "データ取得するデバイスの選択": the devices found by the last search; "決定" starts capture
// from the selected one, "再検索" searches again.
class TForm_FT245RL : public QDialog {
    Q_OBJECT
public:
    explicit TForm_FT245RL(TDataCaptureDevice& capture, QWidget* parent = nullptr);

    // For tests and screenshots.
    QLabel* CountLabel() const { return Label_DeviceCount; }
    QTableView* DeviceGrid() const { return Grid_DeviceList; }
    QPushButton* SearchButton() const { return Button_Search; }
    QPushButton* OkButton() const { return Button_Ok; }
    QPushButton* CancelButton() const { return Button_Cancel; }

private:
    void OnSearchStarted();
    void OnDeviceFound();
    void OnSearchFinished(int count);
    void OnSelectionChanged();
    void OnOkClicked();
    void OnSearchClicked();
    void ShowDevices();

    TDataCaptureDevice& Capture;
    TDeviceListModel* Model = nullptr;
    QLabel* Label_DeviceCount = nullptr;
    QTableView* Grid_DeviceList = nullptr;
    QPushButton* Button_Search = nullptr;
    QPushButton* Button_Ok = nullptr;
    QPushButton* Button_Cancel = nullptr;
};
