#pragma once

#include "catalogue/catalogue_feedback.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavo {

// Shows the busy window for the lifetime of the scope, so that it closes
// also when an error ends the work early.
class BusyScope {
public:
    BusyScope(CatalogueFeedback& feedback, const std::string& caption, const std::string& action)
        : m_feedback(feedback)
    {
        m_feedback.showBusy(caption, action);
    }
    ~BusyScope() { m_feedback.closeBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CatalogueFeedback& m_feedback;
};

// part / whole as a percentage, rounded to the nearest integer (halves to
// even), kept within 0 to 100.
inline int progressPercent(double part, double whole)
{
    if (whole <= 0)
        return 100;
    double percent = std::nearbyint(part / whole * 100.0);
    return int(std::clamp(percent, 0.0, 100.0));
}

} // namespace tavo
