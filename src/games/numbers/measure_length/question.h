#pragma once

#include <string>

#include "kit/templates/questions.h"

namespace OTT_Changduanliangyiliang_1_0 {

/// `key` and the first two other texts of `values`, in random order.
inline std::vector<std::string> DrawOptions(engine::Random& random, const std::vector<std::string>& values,
                                            const std::string& key) {
    std::vector<std::string> options{key};
    for (const std::string& value : values) {
        if (options.size() < 3 && kit::IndexOf(options, value) < 0) options.push_back(value);
    }
    return random.Shuffled(std::move(options));
}

}  // namespace OTT_Changduanliangyiliang_1_0
