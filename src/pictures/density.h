// The prime density of a quadratic: how many of f(0) .. f(N) are prime, against the Bateman-Horn
// prediction C · Σ 1/ln|f(n)| over the n with |f(n)| >= 2.
#pragma once

#include "pictures/bateman_horn.h"
#include "pictures/quadratic.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace qimtara::pictures {

struct DensityRequest {
    Quadratic f;
    quint64 lastN = 1'000'000; // n runs over 0 .. lastN
    bool absolute = false; // count n with |f(n)| prime instead of f(n) prime
};

// The running figures after n = 0 .. n.
struct DensityPoint {
    quint64 n = 0;
    quint64 primes = 0;
    double predicted = 0;
};

struct DensityResult {
    DensityRequest request;
    quint64 primes = 0;
    double predicted = 0;
    BatemanHornConstant constant;
    // Evenly spaced points for a chart, the last one at lastN.
    std::vector<DensityPoint> points;
};

// Why a request cannot be counted (a value of f(0 .. lastN) beyond 64 bits), or empty.
QString densityRequestProblem(const DensityRequest& request);

// Counts and predicts for a valid request. keepGoing, when given, is asked after each block of
// n; once it says no, the count stops and the result holds what was reached (points up to there).
DensityResult computeDensity(const DensityRequest& request, const std::function<bool()>& keepGoing = {});

} // namespace qimtara::pictures
