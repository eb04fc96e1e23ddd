// The file level of the model files: a model file is a run of message-pack maps (one
// record per model, keys are key indices) with no header and no count, ended by the end
// of the data or by a nil object. This walks the records and turns every kind of bad
// data into one exception type whose text says where and why, so a loader can report a
// corrupt file in one line. Corrupt or hostile data is stopped before anything large is
// allocated: the containers an object declares may not claim more elements than the
// bytes left can hold, nor nest deeper than real model data does.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>

class VqMessagePack;

class VqModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Calls `visit` with each record in file order; the record points into `data`, which
// must outlive the call. Throws VqModelFileError "bad data at byte N (reason)" for data
// that is not such a run of maps and for anything `visit` throws, N being where the bad
// record starts; the records before it have been visited.
void forEachModelRecord(std::span<const unsigned char> data,
                        const std::function<void(const VqMessagePack& record)>& visit);
