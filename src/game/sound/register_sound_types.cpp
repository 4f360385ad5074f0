/*
 * Makes the sound components known to the type registry under fixed names, with the fields and the
 * click method that are reached by name.
 */
#include "game/sound/register_sound_types.h"

#include "engine/load_context.h"
#include "engine/type_registry.h"
#include "engine/ui/text.h"
#include "game/sound/room_ambience.h"
#include "game/sound/sound_switch.h"

void RegisterSoundTypes(engine::TypeRegistry& r) {
    r.Register<RoomAmbience, engine::MonoBehaviour>("RoomAmbience")
        .Field("clip", &RoomAmbience::clip, "The loop that plays while the room is open")
        .Field("fadeInSeconds", &RoomAmbience::fadeInSeconds, "Fade-in when the room loads, in seconds")
        .Field("fadeOutSeconds", &RoomAmbience::fadeOutSeconds, "Fade-out when the room is left, in seconds")
        .Validate([](const RoomAmbience& a, engine::LoadContext& ctx) {
            // RoomAmbience::Follow returns at once without a clip, so the room would stay silent
            // and log nothing; the error is raised here instead.
            if (!a.clip) ctx.Error("RoomAmbience on \"" + a.name() + "\": no clip to play");
        });
    // Label has no check here; SoundSwitch::Apply logs a missing one when the switch starts or is
    // clicked.
    r.Register<SoundSwitch, engine::MonoBehaviour>("SoundSwitch")
        .Field("Label", &SoundSwitch::Label, "Shows whether the sound is on")
        .Method("OnClickSoundBtn", &SoundSwitch::OnClickSoundBtn);
}
