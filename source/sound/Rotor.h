#pragma once

#include <cmath>

/** Sine and cosine of an angle that grows by a fixed step per sample, kept by complex rotation:
    four multiplications per sample instead of a sin and a cos. Re-set it from the exact angle
    every few dozen samples; in double precision the drift over 64 steps is below 1e-13. */
struct Rotor
{
    void set (double angle, double step) noexcept
    {
        sine = std::sin (angle);
        cosine = std::cos (angle);
        stepSine = std::sin (step);
        stepCosine = std::cos (step);
    }

    void advance() noexcept
    {
        const auto nextCosine = cosine * stepCosine - sine * stepSine;
        sine = sine * stepCosine + cosine * stepSine;
        cosine = nextCosine;
    }

    double sine = 0.0;
    double cosine = 1.0;
    double stepSine = 0.0;
    double stepCosine = 1.0;
};
