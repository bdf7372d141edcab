#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <deque>

class QTableView;
class TBouLinkService;

// The messages sent to the speech program, newest first.
class TBouLinkSendLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn : int { ColumnTime = 0, ColumnMessage = 1, ColumnCount = 2 };

    explicit TBouLinkSendLogModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void AddRow(const QDateTime& time, const QString& text);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct TRow {
        QDateTime Time;
        QString Text;
    };
    std::deque<TRow> Rows; // newest at the front
};

// "棒読みちゃん連携 メッセージ送信ログ": every message the speech program received, newest
// first, with "ログクリア" to empty the list.
class TForm_BouLinkSendLog : public QWidget {
    Q_OBJECT
public:
    explicit TForm_BouLinkSendLog(TBouLinkService& service, QWidget* parent = nullptr);

    TBouLinkSendLogModel& Model() { return LogModel; }

private:
    TBouLinkSendLogModel LogModel;
    QTableView* View = nullptr;
};
