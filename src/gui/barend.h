#pragma once

#include "radio/session.h"

class QProgressBar;

namespace zev {

// A bar whose session did not succeed says so, and where it stopped: "Failed at 40%",
// "Stopped at 90%", never a bare "100%" after a failure. Any other outcome shows the percentage.
void showOutcomeOnBar(QProgressBar* bar, SessionOutcome outcome);
// The check after a write read the radio whole and found it holding something else.
void showCheckFailedOnBar(QProgressBar* bar);

} // namespace zev
