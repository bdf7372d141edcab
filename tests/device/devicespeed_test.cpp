#include "device/devicespeed.h"
#include "device/ftdilibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

struct ChooseCase {
    std::array<int, 3> Rates;
    TDeviceSpeedType Expected;
};

class ChooseDeviceSpeedTypeTest : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseDeviceSpeedTypeTest, LastRateInsideTheWindowWins) {
    EXPECT_EQ(ChooseDeviceSpeedType(GetParam().Rates), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, ChooseDeviceSpeedTypeTest,
    ::testing::Values(ChooseCase{{0, 0, 0}, TDeviceSpeedType::Unknown},
                      ChooseCase{{292, 585, 1170}, TDeviceSpeedType::Baud9600},
                      ChooseCase{{1170, 2340, 4680}, TDeviceSpeedType::Baud2400},
                      ChooseCase{{585, 1170, 2340}, TDeviceSpeedType::Baud4800},
                      ChooseCase{{1041, 1269, 0}, TDeviceSpeedType::Baud4800},    // both edges inside
                      ChooseCase{{1100, 1200, 1250}, TDeviceSpeedType::Baud9600}, // the last match wins
                      ChooseCase{{1040, 1270, 5000}, TDeviceSpeedType::Unknown},  // just outside
                      ChooseCase{{-2, 0, 1270}, TDeviceSpeedType::Unknown}));

TEST(DeviceSpeed, StoredNumbersOutsideOneToThreeAreUnknown) {
    EXPECT_EQ(DeviceSpeedTypeFromStored(1), TDeviceSpeedType::Baud2400);
    EXPECT_EQ(DeviceSpeedTypeFromStored(3), TDeviceSpeedType::Baud9600);
    for (const int value : {-1, 0, 4, 1000})
        EXPECT_EQ(DeviceSpeedTypeFromStored(value), TDeviceSpeedType::Unknown) << value;
}

// The divisor the vendor driver sends for 2400, 4800 and 9600 (3 MHz / baud: 1250, 625, 312.5),
// encoded as the FT232R takes it. libftdi is asked for a quarter of the baud value because it
// multiplies by 4 in bit-bang mode; its own divisor calculation must then give the same words.
struct DivisorCase {
    TDeviceSpeedType Speed;
    unsigned short Value;
};

class LibFtdiDivisorTest : public ::testing::TestWithParam<DivisorCase> {};

TEST_P(LibFtdiDivisorTest, QuarterBaudInBitBangSendsTheVendorDriversDivisor) {
    void* library = dlopen(TFtdiLibrary::DefaultFileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        GTEST_SKIP() << "libftdi1 is not installed";
    // Exported by libftdi for its own unit tests; not in the header.
    using TConvert = int (*)(int, ftdi_context*, unsigned short*, unsigned short*);
    const auto convert = reinterpret_cast<TConvert>(dlsym(library, "convert_baudrate_UT_export"));
    if (!convert) {
        dlclose(library);
        GTEST_SKIP() << "this libftdi1 does not export its baud rate conversion";
    }
    ftdi_context context{};
    context.type = TYPE_R;
    unsigned short value = 0;
    unsigned short index = 0xFFFF;
    constexpr int libFtdiBitBangFactor = 4;
    const int actual =
        convert(LibFtdiBitBangBaudRate(GetParam().Speed) * libFtdiBitBangFactor, &context, &value, &index);
    dlclose(library);

    EXPECT_EQ(actual, DeviceSpeedBaudRate(GetParam().Speed));
    EXPECT_EQ(value, GetParam().Value);
    EXPECT_EQ(index, 0);
}

INSTANTIATE_TEST_SUITE_P(SpeedTypes, LibFtdiDivisorTest,
                         ::testing::Values(DivisorCase{TDeviceSpeedType::Baud2400, 0x04E2},
                                           DivisorCase{TDeviceSpeedType::Baud4800, 0x0271},
                                           DivisorCase{TDeviceSpeedType::Baud9600, 0x4138}));

} // namespace
