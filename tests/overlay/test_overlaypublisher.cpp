/*
 * Checks that the overlay publisher, built on the shared capture engine fixture, reports only the
 * values that differ from what it last handed out, keeps its serialized text until the engine
 * changes, and empties the coin chart on a data reset. Each test drives the engine by running pin
 * streams built with PlayGame, then reads the publisher through TakeChanges, State, Published and
 * StateText. Tests call TakeChanges first where they need a clean base, so later expectations see
 * only what the test itself changed.
 */
#include "captureenginetest.h"

#include "overlay/overlaypublisher.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

class OverlayPublisherTest : public CaptureEngineTest {
protected:
    // The base class and its Engine member are constructed before this member, so the publisher is
    // built on an engine that already exists.
    TOverlayPublisher Publisher{Engine};
};

TEST_F(OverlayPublisherTest, AGameChangesTheGamesCoinsAndChartButNotTheCaptions) {
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 0, 3000).Idle(500);
    Run(stream);
    // Taking the first game's changes here leaves the second game as the only difference the next
    // call can report.
    Publisher.TakeChanges();

    TPinStreamBuilder next;
    PlayGame(next, 3, 10, 3000).Idle(500);
    Run(next);
    const std::optional<QJsonObject> changes = Publisher.TakeChanges();
    ASSERT_TRUE(changes.has_value());
    EXPECT_EQ((*changes)[QStringLiteral("GamesCount")][QStringLiteral("Total_AllStartGames")].toInt(), 2);
    // Two games of 3 coins in each, with 10 paid out in the second, give -6 + 10 = 4.
    EXPECT_EQ((*changes)[QStringLiteral("CoinDifference")].toInt(), -6 + 10);
    EXPECT_TRUE(changes->contains(QStringLiteral("CoinsCount")));
    EXPECT_TRUE(changes->contains(QStringLiteral("CoinChart")));
    EXPECT_FALSE(changes->contains(QStringLiteral("Captions")));
    EXPECT_FALSE(changes->contains(QStringLiteral("MachineName")));
    // What was taken is the new base: nothing more to tell until the engine moves.
    EXPECT_FALSE(Publisher.TakeChanges().has_value());
    // After a take the published snapshot equals the current state, which is why the call just
    // before returns nothing.
    EXPECT_EQ(Publisher.Published(), Publisher.State());
}

TEST_F(OverlayPublisherTest, AValueThatWentAndCameBackIsNoChange) {
    Publisher.TakeChanges();
    TCounterValuesChange change;
    change.Total_TotalGames = 50;
    // Setting the game count to 50 and back to 0 between takes leaves the state equal to what was
    // published, so only the net difference is reported.
    Engine.ChangeCounterValues(change);
    change.Total_TotalGames = 0;
    Engine.ChangeCounterValues(change);
    const std::optional<QJsonObject> changes = Publisher.TakeChanges();
    // On failure the message shows the unexpected changes as JSON; value_or gives an empty object
    // when there are none.
    EXPECT_FALSE(changes.has_value())
        << QJsonDocument(changes.value_or(QJsonObject())).toJson().toStdString();
}

TEST_F(OverlayPublisherTest, TheTextIsBuiltAgainOnlyAfterAChange) {
    const QByteArray first = Publisher.StateText();
    // Comparing data pointers shows that a repeated call hands back the same buffer, not newly
    // built text.
    const char* const cached = Publisher.StateText().constData();
    EXPECT_EQ(Publisher.StateText().constData(), cached);
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 0, 3000).Idle(500);
    Run(stream);
    EXPECT_NE(Publisher.StateText(), first);
    // The rebuilt text must parse back to exactly the current state object.
    EXPECT_EQ(QJsonDocument::fromJson(Publisher.StateText()).object(), Publisher.State());
}

TEST_F(OverlayPublisherTest, AResetEmptiesTheChart) {
    TPinStreamBuilder stream;
    for (int game = 0; game < 5; ++game)
        PlayGame(stream, 3, 2, 3000);
    Run(stream.Idle(500));
    ASSERT_FALSE(Publisher.State()[QStringLiteral("CoinChart")][QStringLiteral("Games")].toArray().isEmpty());
    // The reset must succeed for the emptied chart and game count below to mean anything.
    ASSERT_TRUE(Engine.DataReset(TResetQuestion::WithoutQuestion));
    EXPECT_TRUE(Publisher.State()[QStringLiteral("CoinChart")][QStringLiteral("Games")].toArray().isEmpty());
    EXPECT_EQ(Publisher.State()[QStringLiteral("GamesCount")][QStringLiteral("Total_AllStartGames")].toInt(),
              0);
}

} // namespace
