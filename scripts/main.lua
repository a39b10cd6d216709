-- The start-up script: opens the first scene, the loading scene, through the game's script binding.
-- While the binding offers no scene factory yet, it logs that and shows no scene.
local function firstScene()
    if type(LobbyLoadingScene) ~= "table" or type(LobbyLoadingScene.scene) ~= "function" then
        return nil
    end
    return LobbyLoadingScene:scene()
end

local scene = firstScene()
if scene then
    local director = Director:getInstance()
    if director:getRunningScene() then
        director:replaceScene(scene)
    else
        director:runWithScene(scene)
    end
else
    engineLog("main.lua: the script binding has no LobbyLoadingScene.scene yet; no scene is shown")
end
