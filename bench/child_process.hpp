#pragma once

#include <string>
#include <vector>

namespace chitayka::bench {

// One run of a program in a fresh process, watched from the outside.
struct ChildRun {
    bool started = false;
    bool exitedCleanly = false;     // exit status 0, within the time allowed
    std::string errorOutput;        // everything it wrote on standard error
    double secondsToLine = -1;      // from the start until the watched line was read; -1: never
    std::string watchedLine;        // that line, without its line break
    long peakResidentKiB = 0;       // the most memory it held at once
};

// Starts `program` with `arguments` (no shell in between), reads its standard error
// until it exits, and gives up after `timeoutSeconds` by killing it. The clock runs
// from just before the start; `watchPrefix` names the line whose arrival is timed.
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& watchPrefix, double timeoutSeconds);

}  // namespace chitayka::bench
