// libFuzzer target for the save reader: any bytes must be refused cleanly or read as a record, and a
// record that reads must write back to bytes that read as the same record again. The scene record's
// direct reader and writer must agree with the generic ones.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/save/SaveCodec.h"
#include "platform/nrbf/Reader.h"

namespace {

// Compared as bytes, not records, so NaN floats compare equal to themselves.
template <class R, class ReadFn>
void RoundTrip(std::span<const uint8_t> bytes, ReadFn read) {
    std::optional<R> record = read(bytes, nullptr);
    if (!record) return;
    std::vector<uint8_t> written = SaveCodec::Write(*record);
    std::optional<R> again = read(written, nullptr);
    if (!again || SaveCodec::Write(*again) != written) std::abort();
}

// The scene reader goes straight into the record for our writer's own streams and hands the rest to
// the generic reader: both must give the same record or the same error line for any bytes.
void SameAsGraph(std::span<const uint8_t> bytes) {
    std::string direct, graph;
    std::optional<SceneState> a = SaveCodec::ReadSceneState(bytes, &direct);
    std::optional<SceneState> b = SaveCodec::ReadSceneStateThroughGraph(bytes, &graph);
    if (a.has_value() != b.has_value() || direct != graph) std::abort();
    if (a && SaveCodec::WriteThroughGraph(*a) != SaveCodec::WriteThroughGraph(*b)) std::abort();
    if (a && SaveCodec::Write(*a) != SaveCodec::WriteThroughGraph(*a)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    (void)platform::nrbf::Read(bytes);
    RoundTrip<SaveState>(bytes, SaveCodec::ReadSaveState);
    RoundTrip<SceneState>(bytes, SaveCodec::ReadSceneState);
    SameAsGraph(bytes);
    RoundTrip<InventoryState>(bytes, SaveCodec::ReadInventoryState);
    RoundTrip<GameSettings>(bytes, SaveCodec::ReadGameSettings);
    return 0;
}
