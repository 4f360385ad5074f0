#include "game/sound/register_sound_types.h"

#include "engine/type_registry.h"
#include "game/sound/room_ambience.h"

void RegisterSoundTypes(engine::TypeRegistry& r) {
    r.Register<RoomAmbience, engine::MonoBehaviour>("RoomAmbience")
        .Field("clip", &RoomAmbience::clip, "The loop that plays while the room is open")
        .Field("fadeInSeconds", &RoomAmbience::fadeInSeconds, "Fade-in when the room loads, in seconds")
        .Field("fadeOutSeconds", &RoomAmbience::fadeOutSeconds, "Fade-out when the room is left, in seconds");
}
