// The two backends of the Android bridge as one test parameter: every behaviour test runs on the
// in-process stand-ins and, when a JDK is present, on the JNI backend against the Java stand-ins
// of the plug-ins (one embedded JVM for the whole test process, started by a test environment).
//
// Both sides record what arrived in the same text form, so one table of expectations serves both.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "android/java_bridge.h"

namespace bridgetest {

struct BackendCase {
    std::string name;  // "InProcess" or "Jni"
};
inline void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

std::vector<BackendCase> AllBackends();
std::string BackendName(const BackendCase& c);

// Makes and installs a fresh backend of that kind; answers it.
std::shared_ptr<bridge::JavaBackend> InstallBackend(const BackendCase& c);
// What the plug-in stand-ins received since the last call, one line per call. Waits first for
// the work their threads (plug-in threads, the UI thread) had been given.
std::vector<std::string> Received(const BackendCase& c);
// Waits for the stand-ins' threads.
void Settle(const BackendCase& c);
// Every listener method once, from a thread of the plug-in.
void FireAllListenerCallbacks(const BackendCase& c);
// The player answers dialog `id`; false when the plug-in has no such dialog open.
bool AnswerDialog(const BackendCase& c, int id, bool submit);

}  // namespace bridgetest
