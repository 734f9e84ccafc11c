#include "app/atlas_page_assets.h"

namespace ba {

std::string_view atlasPageStyle() {
    return R"CSS(
*{box-sizing:border-box}
html,body{margin:0;height:100%;background:#000;color:#aaa;overflow:hidden;
 font:14px/1.35 "DejaVu Sans Mono","Liberation Mono","Consolas",monospace}
body{display:flex}
#side{flex:0 0 360px;height:100%;overflow-y:auto;background:#0000aa;color:#fff;padding:0 0 24px;
 border-right:3px double #55ffff}
#side header{padding:10px 14px;background:#000;border-bottom:3px double #55ffff}
#side h1{margin:0;font-size:18px;color:#ffff55;font-weight:bold;white-space:pre-wrap;word-break:break-all}
#side h1:empty:before{content:"(untitled world)";color:#aaa}
.file{color:#55ffff;word-break:break-all}
#side h2{margin:14px 0 4px;padding:1px 14px;background:#00aaaa;color:#000;font-size:14px}
#side h3{margin:10px 14px 2px;font-size:14px;color:#ffff55}
#side p{margin:4px 14px}
#side ul{list-style:none;margin:0;padding:0 14px}
#side li{padding:1px 0 1px 12px;text-indent:-12px;cursor:pointer;white-space:pre-wrap;word-break:break-word}
#side li:hover{background:#0000ff}
#side li.none{cursor:default;color:#aaa}
#side li.none:hover{background:none}
.count{color:#fff;background:#aa00aa;padding:0 5px;margin-left:4px}
.no{color:#ffff55}
a.go{color:#fff;cursor:pointer;text-decoration:none;white-space:pre-wrap}
a.go:hover{color:#55ffff;text-decoration:underline}
.nob{color:#ff5555}
.kind{display:inline-block;min-width:9ch;text-indent:0;color:#000;background:#aaa;padding:0 3px;margin-right:4px;font-size:12px;text-align:center}
.k-one-way .kind{background:#ffff55}
.k-missing-board .kind,.k-self .kind{background:#ff5555}
.k-placed-apart .kind{background:#ff55ff}
.reach b{color:#55ff55}
kbd{color:#000;background:#aaa;padding:0 3px;font:inherit}
.legend span{font-weight:bold}
.l-two{color:#aaa}.l-one{color:#ffff55}.l-apart{color:#ff55ff}.l-pass{color:#55ffff}
#info-body dl{margin:4px 14px;display:grid;grid-template-columns:auto 1fr;gap:1px 10px}
#info-body dt{color:#55ffff}
#info-body dd{margin:0;white-space:pre-wrap;word-break:break-word}
#info-body .title{margin:4px 14px;color:#ffff55;white-space:pre-wrap;word-break:break-all}
#view{flex:1 1 auto;position:relative;height:100%;overflow:hidden;cursor:grab;outline:none;background:#000}
#view.dragging{cursor:grabbing}
#stage{position:absolute;left:0;top:0;transform-origin:0 0}
.maplabel{position:absolute;font-size:26px;color:#55ffff;white-space:pre;overflow:hidden;text-overflow:ellipsis}
.maplabel a.go{color:#fff}
.board{position:absolute;border:3px double #aaa;background:#000;width:486px}
.board .cap{height:22px;line-height:22px;padding:0 6px;background:#aaa;color:#000;white-space:pre;overflow:hidden;
 text-overflow:ellipsis}
.board .cap .no{color:#0000aa;font-weight:bold;margin-right:1ch}
.board .cap .no:before{content:"#"}
.board canvas{display:block;width:480px;height:400px}
.crisp .board canvas{image-rendering:pixelated}
.board canvas.blink{position:absolute;left:0;top:22px;animation:blink .54s steps(1) infinite}
@keyframes blink{50%{opacity:0}}
.board.start{border-color:#ffff55}
.board.start .cap{background:#ffff55}
.board.unreachable{border-color:#ff5555;border-style:dashed;border-width:3px}
.board.unreachable .cap{background:#aa0000;color:#fff}
.board.unreachable .cap .no{color:#ffff55}
.board.ghost{border:3px dashed #ff5555;height:428px;background:repeating-linear-gradient(45deg,#000 0 12px,#200 12px 24px)}
.board.ghost .cap{background:#000;color:#ff5555}
.board.selected{outline:4px solid #55ffff;outline-offset:3px}
.board.flash{animation:flash 1.2s ease-out}
@keyframes flash{0%{outline:12px solid #ffffff}100%{outline:4px solid #55ffff}}
.tag{margin-left:8px;padding:0 4px;font-size:12px}
.t-start{background:#000;color:#ffff55}
.t-unr{background:#ffff55;color:#aa0000}
.t-dmg{background:#ff5555;color:#fff}
#links{position:absolute;left:0;top:0;pointer-events:none;overflow:visible}
#links .two{stroke:#aaa;stroke-width:6}
#links .one{stroke:#ffff55;stroke-width:5}
#links .apart{stroke:#ff55ff;stroke-width:4;stroke-dasharray:8 5}
#links .bad{stroke:#ff5555;stroke-width:4;stroke-dasharray:8 5}
#links text{font:bold 18px "DejaVu Sans Mono",monospace;pointer-events:auto;cursor:pointer}
#links text.apart{fill:#ff55ff}#links text.bad{fill:#ff5555}
#links .pass{stroke:#55ffff;stroke-width:2.5;fill:none;opacity:.55}
#links .pass.hot{opacity:.95;stroke-width:3.5;stroke:#ffffff}
#links .hot{filter:drop-shadow(0 0 4px #fff)}
#links circle.pass-at{fill:none;stroke:#55ffff;stroke-width:2}
)CSS";
}

}  // namespace ba
