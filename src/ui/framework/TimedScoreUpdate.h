#pragma once

#include "Prelude.h"

namespace grumm {

// A number that counts towards its target over a fixed game time. Its owner calls Update once a frame.
template <class T>
class TimedScoreUpdate {
public:
    explicit TimedScoreUpdate(float duration, T current = 0)
        : _currentScore(current), _startScore(current), _scoreTarget(current), _timerDuration(duration)
    {
    }

    T GetCurrentValue() const { return _currentScore; }
    bool IsComplete() const { return _timeRemain <= 0; }

    // Starts the whole duration afresh, from the value that is shown.
    void IncrementScore(T delta)
    {
        _timeRemain = _timerDuration;
        _startScore = _currentScore;
        _scoreTarget = Sum(_scoreTarget, delta);
    }

    void Update()
    {
        _timeRemain = std::max(_timeRemain - Time::Delta(), 0.0f);
        _currentScore = IsComplete() ? _scoreTarget : Between((_timerDuration - _timeRemain) / _timerDuration);
    }

    void SetCurrentScore(T value) { _currentScore = _startScore = _scoreTarget = value; }
    void Reset() { SetCurrentScore(0); }

private:
    // Whole numbers wrap around.
    static T Sum(T a, T b)
    {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(std::make_unsigned_t<T>(a) + std::make_unsigned_t<T>(b));
        else
            return a + b;
    }

    // Rounding can carry a float just past the largest T.
    T Between(float fraction) const
    {
        const double value = Lerp(static_cast<float>(_startScore), static_cast<float>(_scoreTarget), fraction);
        return static_cast<T>(std::min<double>(value, std::numeric_limits<T>::max()));
    }

    T _currentScore;
    T _startScore;
    T _scoreTarget;
    float _timeRemain = 0;
    float _timerDuration;
};

using TimedIntScoreUpdate = TimedScoreUpdate<int>;
using TimedFloatScoreUpdate = TimedScoreUpdate<float>;

}  // namespace grumm
