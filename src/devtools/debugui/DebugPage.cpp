/*
 * Holds the debug page and its refusal page as string constants. The script opens a WebSocket to
 * the host it came from, passing on the token from its own address, and sends message type 0. Type
 * 1 messages are frames to draw, type 3 are toasts or questions, and its own events go out as type
 * 2. The command numbers in table C and these types must match what the app sends. Commands that
 * begin a container push it on a stack and those that end one pop it, so they must come in pairs.
 * Close code 4001 ends the retries; after any other close it reconnects in a second.
 */
#include "devtools/debugui/DebugServer.h"

// The browser side: it draws each frame's commands afresh and sends clicks and edits back as events.
const char* const debugPageHtml = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Henhouse debug page</title>
<style>
body{font-family:sans-serif;margin:0;background:#f4f4f4;color:#222}
.flex{display:flex}.sidebar{background:#2c3440;color:#fff;min-height:100vh;min-width:180px}
.sidebar h3{margin:0;padding:12px}.sidebar a{display:block;padding:8px 12px;color:#ddd;cursor:pointer}
.sidebar a:hover,.sidebar a.active{background:#445}.card{background:#fff;border:1px solid #ccc;border-radius:4px;margin:6px}
.card-title{padding:6px 10px;border-bottom:1px solid #ddd;font-weight:bold}.card-body{padding:8px}
button{border:0;border-radius:4px;padding:6px 12px;margin:3px;color:#fff;cursor:pointer;background:#6c757d}
.btn-primary{background:#007bff}.btn-success{background:#28a745}.btn-warning{background:#e0a800}
.btn-danger{background:#dc3545}.btn-info{background:#17a2b8}.btn-dark{background:#343a40}
.btn-light{background:#eee;color:#222}.alert{padding:8px;margin:4px;border-radius:4px;background:#d1ecf1}
.alert-danger{background:#f8d7da}.alert-warning{background:#fff3cd}.alert-success{background:#d4edda}
.bg-success{background:#28a745}.bg-danger{background:#dc3545}.bg-warning{background:#e0a800}.text-white{color:#fff}
.border{border:1px solid #888}.rounded{border-radius:4px}label{display:block;margin:4px}
input,select,textarea{margin-left:6px;padding:3px}textarea{width:calc(100% - 24px);min-height:8em;font-family:monospace;display:block;resize:vertical}ul{margin:4px;padding-left:20px}
.tabs span{display:inline-block;padding:6px 10px;border:1px solid #ccc;cursor:pointer;margin-right:2px}
.tabs span.active{background:#2c3440;color:#fff;border-color:#2c3440}input[readonly],textarea[readonly]{background:#eee;border:1px solid #ccc}
#toasts{position:fixed;right:10px;top:10px;max-width:40%;overflow-wrap:anywhere}.toast{background:#333;color:#fff;padding:8px 12px;margin:4px;border-radius:4px}
#query{position:fixed;left:30%;top:30%;background:#fff;border:2px solid #333;padding:12px;display:none}
</style></head><body><div id="root">Connecting…</div><div id="toasts"></div><div id="query"></div>
<script>
"use strict";
const C={BeginGroup:0,EndGroup:1,Button:2,Text:3,Alert:4,SidebarBegin:6,SidebarEnd:7,SidebarItem:8,FlexBegin:9,
FlexEnd:10,FlexItemBegin:11,FlexItemEnd:12,Input:13,Divider:14,CardBegin:15,CardEnd:16,ListBegin:17,ListItemNext:18,
ListEnd:19,CollapseBegin:20,CollapseEnd:21,TabBegin:22,TabEnd:23,FormBegin:24,FormEnd:25,FormSelect:26,FormInput:27,
FormTextArea:29,Element:32,HTML:35};
let ws=null,sidebarId=null,chosen=null,frameId=null;const tabChosen={},queries=[];
function send(type,data){ws.send(JSON.stringify({type:type,ts:Math.floor(Date.now()/1000),data:data}));}
// Each event names the frame it was drawn in, so that the app can refuse one of a page that has changed since.
function evt(id,name,value,withoutFrame){const d={id:id,evt:name,data:value===undefined?null:value};
 if(!withoutFrame&&frameId!==null)d.frame=frameId;send(2,d);}
function el(tag,cls,text){const e=document.createElement(tag);if(cls)e.className=cls;if(text!=null)e.textContent=text;return e;}
function styled(e,p){if(p.style)for(const k in p.style)e.style.setProperty(k,p.style[k]);
 if(p.class)for(const c of p.class)if(c)e.classList.add(c);if(p.theme&&!p.class)e.classList.add("alert-"+p.theme);return e;}
// A field the app does not listen to only shows; one that it does keeps what is typed until it is finished.
function field(label,input,id,wanted,name){const l=el("label",null,label);input.dataset.id=id;l.appendChild(input);
 if(wanted){input.addEventListener("input",()=>{input.dataset.typed="1";});
  input.addEventListener("change",()=>{delete input.dataset.typed;evt(id,name,input.value);});}
 else if(input.tagName==="SELECT")input.disabled=true;else input.readOnly=true;
 return l;}
// What the person was doing survives a new frame: the text typed but not yet finished, the focus and the cursor, and
// which folds are closed.
function kept(){const k={},a=document.activeElement;
 for(const e of document.querySelectorAll("#root [data-id]")){
  if(e.tagName==="DETAILS")k[e.dataset.id]={open:e.open};else if(e.dataset.typed)k[e.dataset.id]={value:e.value};}
 if(a&&a.dataset&&a.dataset.id){k.focus=a.dataset.id;try{k.cursor=[a.selectionStart,a.selectionEnd];}catch(x){}}
 return k;}
function restore(root,k){
 for(const e of root.querySelectorAll("[data-id]")){const was=k[e.dataset.id];if(!was)continue;
  if(was.open!==undefined)e.open=was.open;if(was.value!==undefined){e.value=was.value;e.dataset.typed="1";}}
 if(k.focus){const e=[...root.querySelectorAll("[data-id]")].find(x=>x.dataset.id===k.focus);
  if(e){e.focus();if(k.cursor&&e.setSelectionRange)try{e.setSelectionRange(k.cursor[0],k.cursor[1]);}catch(x){}}}}
function draw(frame){
 const keep=kept();frameId=frame.frameid;
 const root=el("div");const stack=[root];const top=()=>stack[stack.length-1];
 const open=(e,inner)=>{top().appendChild(e);stack.push(inner||e);};const close=()=>{if(stack.length>1)stack.pop();};
 for(const c of (frame?frame.draw_commands:[])){const p=c.parameters||{};let e;
  switch(c.cmd){
  case C.BeginGroup:e=el("div");e.style.padding=p.padding;open(styled(e,p));break;
  case C.FlexBegin:open(styled(el("div","flex"),p));break;
  case C.FlexItemBegin:e=el("div");if(p.width)e.style.width=p.width;if(p.flex!=null)e.style.flex=p.flex;open(styled(e,p));break;
  case C.CardBegin:e=el("div","card");e.appendChild(el("div","card-title",p.title));const b=el("div","card-body");
   e.appendChild(b);open(styled(e,p),b);break;
  case C.SidebarBegin:sidebarId=p.id;e=el("div","sidebar");e.appendChild(el("h3",null,p.text));open(styled(e,p));break;
  case C.SidebarItem:e=el("a",p.active||(p.key===chosen&&!frame.draw_commands.some(x=>x.parameters&&x.parameters.active))?"active":null,p.text);e.dataset.key=p.key;
   e.onclick=()=>{chosen=p.key;evt(sidebarId,"click",p.key);};top().appendChild(e);break;
  case C.ListBegin:e=el("ul");const li=el("li");e.appendChild(li);open(styled(e,p),li);break;
  case C.ListItemNext:{const l=el("li");stack.pop();top().lastChild.appendChild(l);stack.push(l);break;}
  case C.CollapseBegin:e=el("details");e.open=true;e.dataset.id=p.id;e.appendChild(el("summary",null,p.title));open(styled(e,p));break;
  case C.TabBegin:e=el("div","tabs");(p.tabs||[]).forEach((t,i)=>{const s=el("span",(tabChosen[p.id]||0)===i?"active":null,t);
   s.onclick=()=>{tabChosen[p.id]=i;evt(p.id,"click",i);};e.appendChild(s);});e.dataset.tabs=p.id;open(styled(e,p));break;
  case C.FormBegin:open(styled(el("form"),p));top().onsubmit=ev=>ev.preventDefault();break;
  case C.EndGroup:case C.FlexEnd:case C.FlexItemEnd:case C.CardEnd:case C.SidebarEnd:case C.ListEnd:case C.CollapseEnd:
  case C.TabEnd:case C.FormEnd:close();break;
  case C.Button:e=styled(el("button",null,p.text),p);e.type="button";e.dataset.id=p.id;
   if(p.click)e.onclick=()=>evt(p.id,"click");top().appendChild(e);break;
  case C.Text:top().appendChild(styled(el(p.tag||"span",null,p.text),p));break;
  case C.Alert:top().appendChild(styled(el("div","alert",p.text),p));break;
  case C.Divider:top().appendChild(el("hr"));break;
  case C.Input:{const i=el("input");i.value=p.text||"";top().appendChild(styled(field(p.label,i,p.id,p.finish,"finish"),p));break;}
  case C.FormInput:{const i=el("input");i.type=p.type==="datetime"?"datetime-local":p.type;i.value=p.text||"";
   top().appendChild(styled(field(p.label,i,p.id,p.finish,"finish"),p));break;}
  case C.FormTextArea:{const i=el("textarea");i.rows=p.rows;i.value=p.text||"";
   top().appendChild(styled(field(p.label,i,p.id,p.finish,"finish"),p));break;}
  // The item the app holds shows chosen; without one a blank stands first, so that choosing any item is a change.
  case C.FormSelect:{const s=el("select");const keys=Object.keys(p.items||{});
   if(!keys.includes(p.value)){const o=el("option",null,"");o.value="";o.disabled=true;s.appendChild(o);}
   for(const k of keys){const o=el("option",null,p.items[k]);o.value=k;s.appendChild(o);}
   s.value=keys.includes(p.value)?p.value:"";
   top().appendChild(styled(field(p.label,s,p.id,p.change,"change"),p));break;}
  case C.Element:top().appendChild(styled(el(p.tag,null,p.text),p));break;
  case C.HTML:e=el("div");e.innerHTML=p.html;top().appendChild(styled(e,p));break;
  }}
 document.getElementById("root").replaceChildren(root);
 restore(root,keep);
}
function act(a){
 if(a.action===0){const t=el("div","toast");t.appendChild(el("b",null,a.data.title+": "));t.appendChild(el("span",null,a.data.msg));
  document.getElementById("toasts").appendChild(t);setTimeout(()=>t.remove(),5000);}
 else if(a.action===1){queries.push(a);if(queries.length===1)ask();}
}
// Questions are asked one at a time, in the order they came.
function ask(){const q=document.getElementById("query"),a=queries[0];if(!a){q.style.display="none";return;}
 q.replaceChildren(el("h4",null,a.data.title),el("p",null,a.data.msg));
 const answer=v=>{queries.shift();if(a.data.result)evt(a.id,"result",v,true);ask();};
 const yes=el("button","btn-primary",a.data.text_confirm);yes.id="query-yes";yes.onclick=()=>answer(true);
 const no=el("button","btn-secondary",a.data.text_cancel);no.id="query-no";no.onclick=()=>answer(false);
 q.append(yes,no);q.style.display="block";}
function connect(){
 const token=new URLSearchParams(location.search).get("token")||"";
 ws=new WebSocket("ws://"+location.host+"/?token="+encodeURIComponent(token));
 ws.onopen=()=>send(0,null);
 ws.onmessage=m=>{const msg=JSON.parse(m.data);if(msg.type===1){if(msg.data)draw(msg.data);}else if(msg.type===3)act(msg.data);};
 ws.onclose=e=>{const root=document.getElementById("root");
  if(e.code===4001){root.textContent="Another browser has taken this page over. Reload to take it back.";return;}
  root.textContent="Disconnected; trying again…";setTimeout(connect,1000);};
}
connect();
</script></body></html>
)html";

// A page without script, so it opens no WebSocket and sends no events. The address in it is a
// fixed example with the token left out: it doesn't reveal the real token, and its port doesn't
// follow a change made elsewhere.
const char* const debugPageRefusedHtml = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Henhouse debug page</title></head>
<body style="font-family:sans-serif;margin:2em">
<h3>This page needs its token</h3>
<p>The debug page drives the game, so it opens only from the address that the game printed when it started, such as
<code>http://127.0.0.1:5566/?token=…</code>. Open that address.</p>
</body></html>
)html";
