-- Scene helpers over the engine bindings.
local M = {}

M.width, M.height = Director:getInstance():getWinSize()
M.cx, M.cy = M.width / 2, M.height / 2

function M.newScene() return Scene:create() end

function M.newLayer() return Layer:create() end

-- A full-screen colour layer; channels 0..255, alpha defaults to 255.
function M.newColorLayer(r, g, b, a)
    return LayerColor:create(r, g, b, a or 255)
end

-- The first scene runs, later ones replace the running scene.
function M.runScene(scene)
    local director = Director:getInstance()
    if director:getRunningScene() then
        director:replaceScene(scene)
    else
        director:runWithScene(scene)
    end
end

return M
