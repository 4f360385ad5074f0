// Stand-ins of the few Android and Java classes the game calls: java.lang.String,
// java.lang.Double, java.util.HashMap, android.widget.Toast and the current activity (with
// getApplicationContext and runOnUiThread, which runs on the backend's UI thread).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>
#include <string>

#include "android/in_process_backend.h"

namespace bridge::standins {

class StringObject : public StandInObject {
public:
    explicit StringObject(std::string text) : StandInObject("java.lang.String"), text_(std::move(text)) {}
    std::string Describe() const override { return DescribeValue(text_); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class DoubleObject : public StandInObject {
public:
    explicit DoubleObject(double value) : StandInObject("java.lang.Double"), value_(value) {}
    std::string Describe() const override { return "java.lang.Double " + JavaNumberText(value_); }
    double value() const { return value_; }

private:
    double value_;
};

// Entries are described in key order, as the Java test stand-in writes them.
class HashMapObject : public StandInObject {
public:
    HashMapObject();
    std::string Describe() const override;
    // Keys and values as put, in key-description order.
    std::vector<std::pair<JavaValue, JavaValue>> Entries() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<JavaValue, JavaValue>> entries_;
};

// The text of a String argument (a C++ string or a java.lang.String object); "" for null.
std::string TextOf(const JavaValue& v);

// `showToast` is given each toast's text on the main thread (the desktop draws it over the game).
void RegisterAndroidFramework(InProcessBackend& backend, std::function<void(const std::string&)> showToast);

}  // namespace bridge::standins
