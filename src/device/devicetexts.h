#pragma once

#include "device/devicetypes.h"

#include <QString>

// The device side's user-facing texts: status lines and message dialogs.
namespace DeviceTexts {

inline const QString StatusDeviceLess = QStringLiteral("データ取得不可。デバイス使用不可モード");
inline const QString CaptionDeviceError = QStringLiteral("デバイスエラー");
inline const QString StatusSpeedTypeFailed = QStringLiteral("デバイスタイプの取得に失敗");
inline const QString TextSpeedTypeFailed = QStringLiteral("デバイスタイプの取得に失敗しました。");
inline const QString StatusOpenFailed = QStringLiteral("デバイスのオープンに失敗");
inline const QString TextOpenFailed = QStringLiteral("デバイスのオープンに失敗しました。");
inline const QString StatusSetupFailed = QStringLiteral("デバイスの初期化に失敗");
// The set-up step named in the brackets of TextSetupFailed.
inline QString SetupStepName(TDeviceSetupStep step) {
    switch (step) {
    case TDeviceSetupStep::Reset:
        return QStringLiteral("リセット");
    case TDeviceSetupStep::LatencyTimer:
        return QStringLiteral("レイテンシタイマーの設定");
    case TDeviceSetupStep::BitBangMode:
        return QStringLiteral("ビットバングモードの設定");
    case TDeviceSetupStep::BaudRate:
        return QStringLiteral("ボーレートの設定");
    case TDeviceSetupStep::None:
        break;
    }
    return QString();
}
inline QString TextSetupFailed(TDeviceSetupStep step) {
    return QStringLiteral("デバイスの初期化に失敗しました（%1）。").arg(SetupStepName(step));
}
inline const QString TextCaptureError =
    QStringLiteral("データ取得時にエラーが発生しました。\r\nデバイスとの接続等を確認してください。");
inline const QString StatusDeviceNoAccess = QStringLiteral("デバイスへのアクセス権がありません");
inline const QString TextDeviceNoAccess = QStringLiteral("接続されているデバイスにアクセスできません。");
// Appended to an open or search failure that comes from missing access rights.
inline const QString HintNoAccess =
    QStringLiteral("\r\n\r\n・デバイスへのアクセス権がありません。\r\n"
                   "・同梱のudevルールをインストールしてください。\r\n"
                   "　sudo install -m 644 packaging/udev/60-reelscribe-rora.rules /etc/udev/rules.d/\r\n"
                   "　sudo udevadm control --reload-rules\r\n"
                   "　sudo udevadm trigger\r\n"
                   "・その後、デバイスを一度取り外して接続し直してください。");
// Appended to an open failure because another program holds the device.
inline const QString HintBusy = QStringLiteral("\r\n\r\n・他のプログラムがデバイスを使用中です。\r\n"
                                               "・そのプログラムを終了してから、もう一度お試しください。");
// The board reported samples lost on the way (they are stood in for by the last sample).
inline QString StatusSamplesSkipped(uint64_t count) {
    return QStringLiteral("デバイスからのサンプル欠落: %1 サンプル").arg(count);
}
inline const QString StatusRecordFailed = QStringLiteral("ピン記録ファイルの作成に失敗。FILE: ");

inline const QString MainFormCaption = QStringLiteral("Reelscribe-Rora");

// The library's name stands where the vendor driver's file name stood.
inline QString LibraryLoadFailedCaption(const QString& libraryName) {
    return libraryName + QStringLiteral("読み込み失敗");
}
inline QString LibraryLoadFailedText(const QString& libraryName) {
    return libraryName +
           QStringLiteral("の読み込みに失敗しました。\r\nデバイスの使用は出来ません。\r\n\r\n"
                          "・ドライバーのインストールが正しく行われていない可能性があります。\r\n"
                          "・デバイスを一度も接続していない場合に発生します。\r\n\r\n"
                          "デバイス使用不可モードで起動しました。");
}

} // namespace DeviceTexts
