/*
 * A settings page for the overlay server. It has an on/off check box, the port, the listen range,
 * a read-only page address with copy and new-token buttons, and a note. The access token is kept
 * in a member, not in a widget: SetValues takes it from the setting after EnsureAccessToken, the
 * new-token button replaces it, and Values returns it along with the widget values. Any change to
 * the port, the range or the token rebuilds the address and the note through ShowPageAddress.
 */
#include "core/ui/overlaysettingpage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString EnabledText = QStringLiteral("オーバーレイサーバーを使用する (ブラウザで計数値を表示)");
const QString PortLabel = QStringLiteral("ポート番号");
const QString AddressLabel = QStringLiteral("公開範囲");
const QString AddressLocalOnly = QStringLiteral("このコンピューターのみ (127.0.0.1)");
const QString AddressLocalNetwork = QStringLiteral("ローカルネットワーク (アクセストークン必須)");
const QString PageAddressLabel = QStringLiteral("ページのアドレス");
const QString NewTokenText = QStringLiteral("トークン再発行");
const QString CopyText = QStringLiteral("アドレスをコピー");
const QString NoteLocalOnly =
    QStringLiteral("配信ソフトのブラウザソースなど、このコンピューターのブラウザから表示できます。");
const QString NoteLocalNetwork =
    QStringLiteral("同じネットワークの機器から表示できます。アドレスは他人に知らせないでください。");

// The first IPv4 address of this computer on a network, for the page address shown to the user.
QString LocalNetworkAddress() {
    // Addresses are taken in the order allAddresses returns them. The first IPv4 address that is
    // not loopback is used; if there is none, "localhost" is shown.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("localhost");
}
} // namespace

TFrame_OverlayServerSetting::TFrame_OverlayServerSetting(QWidget* parent) : QWidget(parent) {
    Enabled = new QCheckBox(EnabledText, this);
    Port = new QSpinBox(this);
    // The limits and the default come from OverlayServerSetting, so the spin box cannot hold a
    // port outside that range.
    Port->setRange(OverlayServerSetting::MinPort, OverlayServerSetting::MaxPort);
    Port->setValue(OverlayServerSetting::DefaultPort);
    Address = new QComboBox(this);
    // The item order must match the TOverlayListenAddress values, because the index is cast to and
    // from that enum in SetValues, Values and ShowPageAddress.
    Address->addItem(AddressLocalOnly);
    Address->addItem(AddressLocalNetwork);
    PageAddress = new QLineEdit(this);
    PageAddress->setObjectName(QStringLiteral("OverlayPageAddress"));
    PageAddress->setReadOnly(true);
    NewToken = new QPushButton(NewTokenText, this);
    auto* copy = new QPushButton(CopyText, this);
    // The button copies whatever the address field shows at click time, which includes the token
    // in network mode.
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(PageAddress->text()); });
    Note = new QLabel(this);
    Note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(NewToken);
    auto* form = new QFormLayout;
    form->addRow(PortLabel, Port);
    form->addRow(AddressLabel, Address);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Enabled);
    layout->addLayout(form);
    layout->addWidget(new QLabel(PageAddressLabel, this));
    layout->addWidget(PageAddress);
    layout->addLayout(buttons);
    layout->addWidget(Note);
    layout->addStretch(1);

    connect(Port, &QSpinBox::valueChanged, this, [this] { ShowPageAddress(); });
    connect(Address, &QComboBox::currentIndexChanged, this, [this] { ShowPageAddress(); });
    connect(NewToken, &QPushButton::clicked, this, [this] {
        Token = OverlayServerSetting::NewAccessToken();
        ShowPageAddress();
    });
    // The address is shown once with the default port and the first range; SetValues rebuilds it
    // later.
    ShowPageAddress();
}

void TFrame_OverlayServerSetting::SetValues(const TOverlayServerSetting& setting) {
    // The function works on a copy, so the caller's setting is not changed when EnsureAccessToken
    // fills in a token.
    TOverlayServerSetting shown = setting;
    OverlayServerSetting::EnsureAccessToken(shown);
    Token = shown.AccessToken;
    Enabled->setChecked(shown.Enabled);
    // Setting the port and the range index emits the change signals, and each rebuilds the
    // address. The explicit call at the end also covers a token change when neither value changed.
    Port->setValue(shown.Port);
    Address->setCurrentIndex(static_cast<int>(shown.ListenAddress));
    ShowPageAddress();
}

TOverlayServerSetting TFrame_OverlayServerSetting::Values() const {
    TOverlayServerSetting setting;
    setting.Enabled = Enabled->isChecked();
    setting.Port = Port->value();
    // Any index other than LocalNetwork's maps to LocalOnly, including -1 for no selection.
    setting.ListenAddress = Address->currentIndex() == static_cast<int>(TOverlayListenAddress::LocalNetwork)
                                ? TOverlayListenAddress::LocalNetwork
                                : TOverlayListenAddress::LocalOnly;
    setting.AccessToken = Token;
    return setting;
}

void TFrame_OverlayServerSetting::ShowPageAddress() {
    const bool network = Address->currentIndex() == static_cast<int>(TOverlayListenAddress::LocalNetwork);
    PageAddress->setText(network ? QStringLiteral("http://%1:%2/?token=%3")
                                       .arg(LocalNetworkAddress())
                                       .arg(Port->value())
                                       .arg(Token)
                                 : QStringLiteral("http://127.0.0.1:%1/").arg(Port->value()));
    // The cursor moves to the start so the scheme and host stay in view when the address is longer
    // than the field.
    PageAddress->setCursorPosition(0);
    // The token button is enabled only in network mode, because the local-only address carries no
    // token.
    NewToken->setEnabled(network);
    Note->setText(network ? NoteLocalNetwork : NoteLocalOnly);
}
