/*
 * Device selection dialog bound to a TDataCaptureDevice. The grid shows the capture object's
 * device list. The capture object's search signals drive the count label and reload the list as
 * devices turn up. OK stays disabled until a row is selected and after each full reload. OK stores
 * the selected serial number, starts capture with it and closes the dialog as accepted. Search
 * again calls GetCanUseDeviceCount; the grid changes only through the connected signals.
 */
#include "device/ui/formft245rl.h"

#include "device/datacapturedevice.h"
#include "device/ui/devicelistmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString TextWindowTitle = QStringLiteral("データ取得するデバイスの選択");
const QString TextChooseDevice = QStringLiteral("データ取得するデバイスを選択してください。");
const QString TextDeviceCount = QStringLiteral("検索デバイス数：");
const QString TextSearching = QStringLiteral("接続されているデバイスを確認中");
const QString TextSearchAgain = QStringLiteral("再検索");
const QString TextOk = QStringLiteral("決定");
const QString TextCancel = QStringLiteral("キャンセル");
} // namespace

TForm_FT245RL::TForm_FT245RL(TDataCaptureDevice& capture, QWidget* parent)
    : QDialog(parent), Capture(capture) {
    setWindowTitle(TextWindowTitle);
    setModal(true);
    resize(520, 320);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TextChooseDevice, this));

    auto* countRow = new QHBoxLayout();
    countRow->addWidget(new QLabel(TextDeviceCount, this));
    Label_DeviceCount = new QLabel(this);
    countRow->addWidget(Label_DeviceCount, 1);
    layout->addLayout(countRow);

    Model = new TDeviceListModel(this);
    Grid_DeviceList = new QTableView(this);
    Grid_DeviceList->setModel(Model);
    // Read-only, whole-row, single selection, so OnOkClicked's first selected row is the only one.
    Grid_DeviceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_DeviceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_DeviceList->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_DeviceList->verticalHeader()->hide();
    // The number column is fixed at 48 px, and the type and ID columns share the remaining width.
    Grid_DeviceList->horizontalHeader()->setSectionResizeMode(TDeviceListModel::ColumnNo, QHeaderView::Fixed);
    Grid_DeviceList->horizontalHeader()->resizeSection(TDeviceListModel::ColumnNo, 48);
    Grid_DeviceList->horizontalHeader()->setSectionResizeMode(TDeviceListModel::ColumnDeviceType,
                                                              QHeaderView::Stretch);
    Grid_DeviceList->horizontalHeader()->setSectionResizeMode(TDeviceListModel::ColumnDeviceId,
                                                              QHeaderView::Stretch);
    layout->addWidget(Grid_DeviceList, 1);

    auto* buttons = new QHBoxLayout();
    Button_Search = new QPushButton(TextSearchAgain, this);
    Button_Ok = new QPushButton(TextOk, this);
    Button_Cancel = new QPushButton(TextCancel, this);
    Button_Ok->setEnabled(false);
    Button_Ok->setDefault(true);
    buttons->addWidget(Button_Search);
    buttons->addStretch(1);
    buttons->addWidget(Button_Ok);
    buttons->addWidget(Button_Cancel);
    layout->addLayout(buttons);

    connect(&Capture, &TDataCaptureDevice::DeviceSearchStarted, this, &TForm_FT245RL::OnSearchStarted);
    connect(&Capture, &TDataCaptureDevice::DeviceFound, this, &TForm_FT245RL::OnDeviceFound);
    connect(&Capture, &TDataCaptureDevice::DeviceSearchFinished, this, &TForm_FT245RL::OnSearchFinished);
    // selectionModel() exists only after setModel, so this connection must follow that call.
    connect(Grid_DeviceList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm_FT245RL::OnSelectionChanged);
    connect(Button_Ok, &QPushButton::clicked, this, &TForm_FT245RL::OnOkClicked);
    connect(Button_Search, &QPushButton::clicked, this, &TForm_FT245RL::OnSearchClicked);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The window opens on the last search's result.
    ShowDevices();
    Label_DeviceCount->setText(QString::number(Model->rowCount()));
}

// The model reset drops the selection. OK is disabled here directly, so it never stays enabled
// with nothing chosen.
void TForm_FT245RL::ShowDevices() {
    Model->SetDevices(Capture.DeviceList());
    Grid_DeviceList->clearSelection();
    Button_Ok->setEnabled(false);
}

void TForm_FT245RL::OnSearchStarted() {
    // The count label shows the searching text until the search finishes. repaint draws now
    // instead of on a later event-loop pass.
    Label_DeviceCount->setText(TextSearching);
    ShowDevices();
    repaint();
}

void TForm_FT245RL::OnDeviceFound() {
    // Each found device reloads the whole list, so the grid grows during the search.
    Model->SetDevices(Capture.DeviceList());
    repaint();
}

void TForm_FT245RL::OnSearchFinished(int count) {
    // The label shows the count the signal carries.
    ShowDevices();
    Label_DeviceCount->setText(QString::number(count));
}

void TForm_FT245RL::OnSelectionChanged() {
    // Follows the selection: any selected row enables OK and an empty selection disables it.
    Button_Ok->setEnabled(Grid_DeviceList->selectionModel()->hasSelection());
}

void TForm_FT245RL::OnOkClicked() {
    const QModelIndexList rows = Grid_DeviceList->selectionModel()->selectedRows();
    // With no selection, or a row no longer in the model, the click does nothing.
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    if (row < 0 || row >= Model->Devices().size())
        return;
    Button_Ok->setEnabled(false);
    // The serial number is copied before the capture calls. It is stored as the selection first,
    // then capture starts with it, then the dialog closes as accepted.
    const QString serialNumber = Model->Devices()[row].DeviceSerialNumber;
    Capture.SetSelectedDeviceSerialNumber(serialNumber);
    Capture.DataCapture_Start(serialNumber);
    accept();
}

void TForm_FT245RL::OnSearchClicked() {
    // OK is disabled at once; the list itself changes only when the capture object's search
    // signals arrive.
    Button_Ok->setEnabled(false);
    Capture.GetCanUseDeviceCount();
}
