/*
 * Checks the --overlay option. Without it there is no port, and a valid number is taken for this
 * run alongside other options. Any other value ends the process with exit code 1 and a message.
 */
#include "app/commandline.h"

#include <gtest/gtest.h>

namespace {

// The first entry takes the place of the program name, as in a real argument list.
QStringList Arguments(std::initializer_list<const char*> options) {
    QStringList arguments{QStringLiteral("reelscribe-rora")};
    for (const char* option : options)
        arguments << QString::fromLatin1(option);
    return arguments;
}

TEST(CommandLine, OverlayTakesAPortForThisRun) {
    EXPECT_FALSE(ParseCommandLine(Arguments({"--demo"})).OverlayPort.has_value());
    const TCommandLineOptions options = ParseCommandLine(Arguments({"--demo", "--overlay", "50123"}));
    EXPECT_EQ(options.OverlayPort, std::optional<std::uint16_t>(50123));
    EXPECT_TRUE(options.Device.Demo);
}

TEST(CommandLineDeathTest, OverlayRefusesWhatIsNoPort) {
    // 0 and 65536 fall just outside 1..65535; an empty argument must be refused too.
    for (const char* port : {"0", "65536", "-1", "http", ""})
        EXPECT_EXIT(ParseCommandLine(Arguments({"--overlay", port})), ::testing::ExitedWithCode(1),
                    "not a port number")
            << port;
}

} // namespace
