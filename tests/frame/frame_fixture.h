// What every frame test starts from: a Windows directory of its own with an empty
// DELPHI.INI (or the one the test writes), the library initialised on it, no host, the
// standard display and the recording driver; all of it undone afterwards.
#pragma once

#include "frame/expert_registration.h"
#include "frame/library_initialisation.h"
#include "host/library_state.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "support/environment_override.h"
#include "support/recording_driver.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace oriel::test {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(windows_.isValid());
        environment_.Set("WINDIR", windows_.path().toLocal8Bit().constData());
        WriteDelphiIni("");
        previousMetrics_ = SetSystemMetricsSource(&display_);
    }

    void TearDown() override {
        ExitLibrary();
        ToolServices = nullptr;
        LibraryRegisterProc = nullptr;
        SetTickSource({});
        SetSystemMetricsSource(previousMetrics_);
        environment_.Restore();
    }

    // Writes DELPHI.INI and opens the library's settings on it afresh.
    void WriteDelphiIni(const std::string& content) {
        QFile file(windows_.filePath("DELPHI.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.data(), static_cast<qint64>(content.size()));
        file.close();
        ExitLibrary();
        InitialiseLibrary();
    }

    // A tick source that moves on one millisecond with every reading.
    void CountTicks(std::uint32_t start = 1000) {
        tickReads_ = 0;
        SetTickSource([this, start] { return start + static_cast<std::uint32_t>(tickReads_++); });
    }
    int TickReads() const { return tickReads_; }

    QTemporaryDir windows_;
    EnvironmentOverride environment_;
    StandardDisplay display_;
    RecordingDriver ui_;
    int tickReads_ = 0;

private:
    SystemMetricsSource* previousMetrics_ = nullptr;
};

} // namespace oriel::test
