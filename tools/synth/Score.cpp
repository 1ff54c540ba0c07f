/*
 * Renders each note for its held seconds and mixes it in at its onset.
 */
#include "tools/synth/Score.h"

namespace synth {

void Score::Play(Buffer& loop, const std::vector<Note>& notes, const NoteVoice& voice, float gain) const {
    for (const Note& n : notes)
        MixWrapped(loop, voice(n, Seconds(n.beats)), Seconds(n.beat), gain);
}

}  // namespace synth
