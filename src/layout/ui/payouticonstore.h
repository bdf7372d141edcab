#pragma once

#include "layout/coinpayoutlog.h"

#include <QImage>
#include <QObject>

#include <array>

// The program's payout pictures: 32 icon slots by icon code (the built-in symbols and the ten user
// pictures a layout names), number pictures 0 … 99, small numbers 0 … 18, and the icon table
// with the cell colour of each play mode. One store serves the coin payout log and the layout
// editor's icon lists.
class TPayoutIconStore : public QObject {
    Q_OBJECT
public:
    explicit TPayoutIconStore(QObject* parent = nullptr);

    // The picture of an icon code (0 … 31); other codes give the unused slot's picture.
    const QImage& SlotPicture(int code) const;
    bool SlotLoaded(int code) const;
    const TPayoutIconLoaded& Loaded() const { return SlotLoadedFlags; }
    // Number n (capped into 0 … 99) as large digits, 32 × 32.
    const QImage& NumberPicture(int n) const;
    // Number n (capped into 0 … 18), 12 × 12.
    const QImage& MiniNumberPicture(int n) const;

    const TPayoutIconTable& IconTable() const { return Table; }
    // Takes a table (a layout's) and checks it against the loaded pictures.
    void SetIconTable(const TPayoutIconTable& table);
    void SetModeColor(TPayoutLogIcon_BonusSignalTypeIndex mode, TArgb colour);

    // User picture n (1 … 10) from a file; false (and a transparent, not loaded slot) when the
    // file does not exist or cannot be read. Checks the table.
    bool LoadUserIcon(int n, const QString& path);
    // Gives user picture n the unused slot's picture again, not loaded. Checks the table.
    void ClearUserIcon(int n);
    // Entries naming a picture that is not loaded become the plain number; tells the users.
    void CheckIconTable();

signals:
    // The pictures or the table changed: the log and the editor's lists redraw.
    void Changed();

private:
    void BuildNumberPictures();

    std::array<QImage, PayoutIconSlotCount> Slots{};
    TPayoutIconLoaded SlotLoadedFlags{};
    std::array<QImage, PayoutNumberPictureMax + 1> Numbers{};
    std::array<QImage, PayoutMiniNumberMax + 1> MiniNumbers{};
    TPayoutIconTable Table;
};
