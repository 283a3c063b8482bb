# Sourced by the gate scripts. write_stages FILE COUNT: COUNT stages of four steps that each
# clear at the fourth tick of play without a tap; a tap in Waiting starts each. Without ads a
# round lasts 6.5 s of game time, so taps can be scheduled ahead.
write_stages() {
    local stage='{"FirstDirections":["Forward","Forward","Forward","Forward"],
"SecondDirections":["Forward","Forward","Forward","Forward"],"FirstPosOffset":[1,0,0],
"Colors":["#F25F5C","#247BA0"],"BackgroundColor":"#FFF3E0","FirstCheckPoints":[],
"SecondCheckPoints":[],"FirstHoverCheckPoints":[],"SecondHoverCheckPoints":[],
"FirstLaneGoal":"First"}'
    {
        printf '{"stages":[%s' "$stage"
        for _ in $(seq 2 "$2"); do printf ',%s' "$stage"; done
        printf ']}'
    } >"$1"
}
