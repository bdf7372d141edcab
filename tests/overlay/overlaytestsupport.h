#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

// One HTTP answer as a test sees it; Status 0 when no answer came.
struct THttpAnswer {
    int Status = 0;
    QByteArray Body;
    QByteArray ContentType;
};

// A GET through QNetworkAccessManager, waiting up to five seconds on the event loop.
THttpAnswer HttpGet(const QUrl& url);

// Every value of `part` that `whole` also has must equal it, objects compared key by key. Returns
// the number of values compared, so that a caller can tell the check was not empty.
int ExpectSameValues(const QJsonObject& part, const QJsonObject& whole, const QString& where = {});
