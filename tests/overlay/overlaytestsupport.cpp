/*
 * Helpers for the overlay tests. HttpGet makes one blocking GET by waiting on the event loop
 * through QSignalSpy, and ExpectSameValues compares a JSON object against a larger one key by key,
 * recursing into nested objects.
 */
#include "overlaytestsupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

THttpAnswer HttpGet(const QUrl& url) {
    QNetworkAccessManager manager;
    // reply is declared after manager, so it is deleted first when the function returns.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply that has already finished would not emit finished again, so the wait is skipped;
    // after five seconds without it, a default THttpAnswer with Status 0 is returned.
    if (!reply->isFinished() && !finished.wait(5000))
        return {};
    THttpAnswer answer;
    answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.Body = reply->readAll();
    answer.ContentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return answer;
}

int ExpectSameValues(const QJsonObject& part, const QJsonObject& whole, const QString& where) {
    int compared = 0;
    // Keys missing from whole are skipped and not counted; nested objects recurse with the path
    // extended as where/key, and any other value, arrays included, is compared whole and counts as
    // one.
    for (auto it = part.begin(); it != part.end(); ++it) {
        if (!whole.contains(it.key()))
            continue;
        const QString name = where + u'/' + it.key();
        if (it.value().isObject() && whole[it.key()].isObject()) {
            compared += ExpectSameValues(it.value().toObject(), whole[it.key()].toObject(), name);
            continue;
        }
        EXPECT_EQ(it.value(), whole[it.key()]) << name.toStdString();
        ++compared;
    }
    return compared;
}
