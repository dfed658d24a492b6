-- Run by tools/lv2/ardour-check.sh under ardour7-lua: adds the plug-in to a track of a new
-- session on Ardour's dummy backend, lets the engine run, and prints what Ardour's controls
-- of the plug-in show, one "name<TAB>value" line each, between BEGIN and END lines.
-- Arguments come from the environment: Q482_ARDOUR_SESSION_DIR, Q482_ARDOUR_PLUGIN (the LV2
-- URI or the VST3 name) and Q482_ARDOUR_FORMAT (LV2 or VST3).

local dir = os.getenv ("Q482_ARDOUR_SESSION_DIR")
local id = os.getenv ("Q482_ARDOUR_PLUGIN")
local format = os.getenv ("Q482_ARDOUR_FORMAT")

AudioEngine:set_backend ("None (Dummy)", "", "")
local s = create_session (dir, "check", 48000)
assert (s, "no session")

local tracks = s:new_audio_track (2, 2, nil, 1, "Check", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local route = tracks:front ()
local kind = format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LV2
local plugin = ARDOUR.LuaAPI.new_plugin (s, id, kind, "")
assert (not plugin:isnil (), "plug-in not found: " .. id)
assert (route:add_processor_by_index (plugin, 0, nil, true) == 0, "plug-in not added")

-- Let the engine run blocks, so that whatever the plug-in reports has reached the host.
ARDOUR.LuaAPI.usleep (2000000)

local insert = route:nth_plugin (0)
local automatable = insert:to_automatable ()
print ("BEGIN")
for param in automatable:all_automatable_params ():iter () do
	local control = automatable:automation_control (param, false)
	if not control:isnil () then
		print (string.format ("%s\t%.6g", control:name (), control:get_value ()))
	end
end
print ("END")

s:save_state ("", false, false, false, false, false)
close_session ()
