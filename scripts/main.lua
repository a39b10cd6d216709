-- The start-up script: opens the first scene, the loading scene, through the game's script binding.
local scene = LobbyLoadingScene:scene()
if scene then
    local director = Director:getInstance()
    if director:getRunningScene() then
        director:replaceScene(scene)
    else
        director:runWithScene(scene)
    end
else
    engineLog("main.lua: the loading scene could not be built")
end
