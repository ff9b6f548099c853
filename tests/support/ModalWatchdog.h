// Tests answer every modal dialog by script; one left open for longer than the
// limit fails the running test and is closed, so the run goes on.
#pragma once

namespace tv::test {

// Milliseconds a modal dialog may wait for an answer; returns the previous limit.
int SetModalAnswerLimit(int milliseconds);

}  // namespace tv::test
