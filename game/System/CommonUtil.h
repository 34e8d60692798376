#pragma once
// The framework's bag of static helpers. Holds no state. The pure helpers
// (dates, numbers, curves, text, decibels) are safe on any thread; the object
// helpers touch scene objects and belong to the main thread.
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"
#include "game/System/BigInteger.h"

namespace BasePlatform::Util {

using BigInteger = BasePlatform::Util::BigInteger;

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

class CommonUtil {
  public:
    CommonUtil() = delete;

    // ---- Scene objects (main thread) ----

    // Clones source under parent (nullptr: a root of the active scene), then resets the
    // clone's local transform. A null or destroyed source gives nullptr and a log line.
    static engine::GameObject* Instantiate(engine::GameObject* source, engine::Transform* parent = nullptr);
    // Clones the component's object the same way and returns the clone's T; null gives null.
    template <class T>
    static T* Instantiate(T* source, engine::Transform* parent = nullptr) {
        if (source == nullptr) return nullptr;
        T* clone = engine::Instantiate(source, parent, false);
        if (clone != nullptr) InitLocalTransform(clone->transform());
        return clone;
    }
    // Local scale (1, 1, 1), no rotation, local position (0, 0, 0). t must be present.
    static void InitLocalTransform(engine::Transform* t);
    // The same operation as InitLocalTransform.
    static void ResetLocalTransform(engine::Transform* t) { InitLocalTransform(t); }
    // Moves origin under parent (keeping its world placement), then resets its local
    // transform: it ends at the parent's origin with the parent's rotation and scale.
    static void AttachTransform(engine::Transform* origin, engine::Transform* parent);
    // sameWithParent: as the two-argument form; otherwise only sets the parent with worldPositionStays.
    static void AttachTransform(engine::Transform* origin, engine::Transform* parent, bool sameWithParent,
                                bool worldPositionStays);
    // Sets obj's own active flag; does nothing for a null or destroyed obj, or when the
    // flag already has that value (the engine is never asked for the state it has).
    static void SetObjectActive(engine::GameObject* obj, bool active);

    // ---- Lookups, text and versions ----

    // Key of the first entry (in the map's order) whose value equals `value`; K{} when none.
    template <class K, class V, class C>
    static K FindFirstKeyByValue(const std::map<K, V, C>& dict, const V& value) {
        for (const auto& [k, v] : dict) {
            if (v == value) return k;
        }
        return K{};
    }
    // First character upper case, every other lower case ("hELLO wORLD" -> "Hello world").
    static std::string GetFirsWordToUpper(std::string_view key);
    // True when the app's version string equals the argument exactly.
    static bool IsVersionEqual(std::string_view compareVerision);
    // True when the app's version is lower than the argument (three dot-separated numbers each).
    static bool VersionCheck(std::string_view compareVerision);
    // The same comparison against a given app version (tests, tools).
    static bool VersionCheck(std::string_view compareVerision, std::string_view appVersion);

    // ---- Dates (the result is in the same clock as the argument) ----

    static engine::DateTime GetNextWeeklyMondayResetTime(engine::DateTime targetTime);
    static engine::DateTime GetPreviousWeeklyMondayResetTime(engine::DateTime targetTime);
    static engine::DateTime GetMonthlyMonday(engine::DateTime targetTime);
    static engine::DateTime GetNextMonthlyMondayResetTime(engine::DateTime targetTime);
    static engine::DateTime GetPreviousMonthlyMondayResetTime(engine::DateTime targetTime);
    // targetTime < endTime.
    static bool CompareDateTime(engine::DateTime targetTime, engine::DateTime endTime);
    // startTime <= targetTime < endTime.
    static bool CompareDateTime(engine::DateTime targetTime, engine::DateTime startTime,
                                engine::DateTime endTime);

    // ---- Numbers and curves ----

    // Never fails: bad text gives 0 and two error lines.
    static BigInteger ParseBigInteger(std::string_view exceptionId, std::string_view value);
    // value × rate, the rate kept to two decimals (midpoint to even), cut toward zero.
    static BigInteger MultiplyBigInteger(const BigInteger& value, float rate);
    // value1 ÷ value2 to three decimals, cut toward zero. Throws std::domain_error on a zero divisor.
    static double DivideBigInteger(const BigInteger& value1, const BigInteger& value2);
    static Vector3 BezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);
    static Vector3 BezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    static float EaseOutBounce(float t);
    // 20·log10 of the linear volume clamped to [0.0001, 1]: −80 dB to 0 dB.
    static float GetDecibel(float volume);
    static Vector3 GetDirection2D(Vector3 to, Vector3 from);

    template <class T>
    static std::vector<T>* Clone(const std::vector<T>* source) {
        return source ? new std::vector<T>(*source) : nullptr;
    }
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& source) {
        return source;
    }

    // Wraps an engine log line as an exception. Nothing in the game throws one.
    class ErrorToException : public std::exception {
      public:
        ErrorToException(const std::string& condition, std::string stackTrace, engine::LogLevel logType);
        const char* what() const noexcept override { return _message.c_str(); }
        const std::string& StackTrace() const { return _stackTrace; }
        const std::string& Message() const { return _message; }

      private:
        std::string _stackTrace;
        std::string _message;
    };
};

}  // namespace BasePlatform::Util
