#pragma once

#include "core/overlayserversetting.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The overlay page of the program settings window: the server's switch, port and address, and
// the page address to give a browser (with the access token when the local network is chosen).
class TFrame_OverlayServerSetting : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_OverlayServerSetting(QWidget* parent = nullptr);

    // Shows the values; a missing token is made here so that the address can be shown.
    void SetValues(const TOverlayServerSetting& setting);
    // The values as the controls hold them.
    TOverlayServerSetting Values() const;

    QCheckBox* EnabledBox() const { return Enabled; }
    QSpinBox* PortBox() const { return Port; }
    QComboBox* AddressBox() const { return Address; }
    QLineEdit* PageAddressField() const { return PageAddress; }
    QPushButton* NewTokenButton() const { return NewToken; }

private:
    void ShowPageAddress();

    QString Token;
    QCheckBox* Enabled = nullptr;
    QSpinBox* Port = nullptr;
    QComboBox* Address = nullptr;
    QLineEdit* PageAddress = nullptr;
    QPushButton* NewToken = nullptr;
    QLabel* Note = nullptr;
};
