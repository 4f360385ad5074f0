// What the desktop stand-ins received, one line per call in the form the Java test stand-in
// writes too: `com.zell.zlpluginsdk.ZLPluginSDK.InitAnalysis(java.lang.String "cfg")`. Tests read
// it; the last lines are kept, older ones dropped. Thread-safe.
#pragma once

#include <string>
#include <vector>

#include "android/java_value.h"

namespace bridge::standins {

class WireLog {
public:
    static void Record(const std::string& owner, const std::string& method, const JavaArgs& args);
    // The lines recorded since the last call, oldest first.
    static std::vector<std::string> Take();
};

}  // namespace bridge::standins
