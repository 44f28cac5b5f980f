-- Quellmar database schema.
--
-- Every table of the simulator's database file. Table and column names are
-- compared without regard to case; the Chinese column names are part of the
-- schema exactly as written. Text columns take any value the program writes;
-- integer columns are the ones compared with bare numbers, sorted on or read
-- as integers (顺序 everywhere, so "order by 顺序" sorts 9 before 10).

------------------------------------------------------------------------------
-- Message store: one header row per message, one row per field value.
------------------------------------------------------------------------------

-- Messages received from the bank side.
create table rcvinfo (
    id           integer primary key autoincrement,
    ibpsno       text,
    ibpstype     text,
    workdate     text,
    rcvtime      text,
    returnstatus text,
    portno       text,
    ibpshead     text,
    ibpsdetail   text,
    sender       text,
    zhacha       text
);
create index rcvinfo_ibpsno on rcvinfo (ibpsno);
create index rcvinfo_type_no on rcvinfo (ibpstype, ibpsno);
create index rcvinfo_workdate on rcvinfo (workdate);

-- Messages sent to the bank side; rcvtime holds the time of sending.
create table sndinfo (
    id           integer primary key autoincrement,
    ibpsno       text,
    ibpstype     text,
    workdate     text,
    rcvtime      text,
    returnstatus text,
    portno       text,
    ibpshead     text,
    ibpsdetail   text,
    receiver     text,
    zhacha       text
);
create index sndinfo_ibpsno on sndinfo (ibpsno);
create index sndinfo_type_no on sndinfo (ibpstype, ibpsno);
create index sndinfo_workdate on sndinfo (workdate);

-- Field values of received messages; id is the owning rcvinfo row, orderno
-- the 顺序 of the ibpsDetail row the value belongs to.
create table rcvdetail (
    id          integer,
    tag         text,
    tagvalue    text,
    tagaddvalue text,
    orderno     integer
);
create index rcvdetail_id_order on rcvdetail (id, orderno);

-- Field values of sent messages.
create table snddetail (
    id          integer,
    tag         text,
    tagvalue    text,
    tagaddvalue text,
    orderno     integer
);
create index snddetail_id_order on snddetail (id, orderno);

------------------------------------------------------------------------------
-- Second-generation (XML) templates.
------------------------------------------------------------------------------

-- One row per XML message type. 小额循环字段 is optional: the program looks
-- it up only when the column exists.
create table ibpsList (
    ibpstype     text,
    报文类型号   text,
    ibpsname     text,
    大小额类型   integer,
    回执code     text,
    执行权限     integer,
    小额循环字段 text
);
create index ibpsList_type on ibpsList (ibpstype);

-- One row per field of a message type's body.
create table ibpsDetail (
    IbpsType          text,
    顺序              integer,
    Tag               text,
    oldtag            text,
    要素名称          text,
    Kind              integer,
    Indent            integer,
    默认值            text,
    特殊标记          text,
    特殊标记参数      text,
    格式              text,
    长度              text,
    是否强制项        text,
    属性符号          text,
    加签要素          integer,
    DisplayWidth      integer,
    DisplayFlag       integer,
    DisplayName       text,
    AdditionFlag      integer,
    BusinessType      text,
    BusinessKind      text,
    CMTTag            text,
    ListGroup         integer,
    ChildListGroup    integer,
    Xml类型           text,
    LoadingCheckFlag  text,
    LoadingCheckField text,
    循环体            text
);
create index ibpsDetail_type_order on ibpsDetail (IbpsType, 顺序);
create index ibpsDetail_type_tag on ibpsDetail (IbpsType, Tag);

-- Rows of the common XML message header. CName is the header field's name
-- by which windows preset a header value.
create table ibpsHEAD (
    顺序         integer,
    EName        text,
    CName        text,
    默认值       text,
    取值方法     text,
    取值方法参数 text,
    格式         text
);
create index ibpsHEAD_order on ibpsHEAD (顺序);

-- Receipt templates; the receipt maintenance windows edit 默认值 in place.
create table ibpsReturn (
    ibpstype     text,
    顺序         integer,
    TAG          text,
    要素名称     text,
    KIND         integer,
    indent       integer,
    默认值       text,
    特殊标记     text,
    特殊标记参数 text,
    ListGroup    integer,
    oldtag       text,
    循环体       text
);
create index ibpsReturn_type_order on ibpsReturn (ibpstype, 顺序);

-- Message types and the receipt types that answer them.
create table ibpsinfo (
    ibpstype    text,
    retibpstype text
);
create index ibpsinfo_type on ibpsinfo (ibpstype);

-- Reconciliation parameters: which element is counted per message type.
create table checkparam (
    ibpstype text,
    对账参数 text,
    顺序     integer
);
create index checkparam_type_order on checkparam (ibpstype, 顺序);

-- Reconciliation statistics rows.
create table checkdetail (
    统计类型     integer,
    顺序         integer,
    ibpstype     text,
    业务类型编码 text,
    OrgnlMT      text,
    业务标志     integer
);
create index checkdetail_kind_order on checkdetail (统计类型, 顺序);

------------------------------------------------------------------------------
-- First-generation templates.
------------------------------------------------------------------------------

-- One row per CMT type.
create table cmtList (
    cmtcode    text,
    ibpstype   text,
    大小额类型 integer,
    业务类型   text
);
create index cmtList_code on cmtList (cmtcode);

-- Body fields of a CMT type.
create table cmtINFO (
    CMTCODE      text,
    顺序         integer,
    Tag          text,
    要素名称     text,
    默认值       text,
    特殊标记     text,
    特殊标记参数 text,
    格式         text,
    是否强制项   text,
    属性符号     text,
    长度         text
);
create index cmtINFO_code_order on cmtINFO (CMTCODE, 顺序);

-- Header rows of CMT messages. The header engine reads them with the columns
-- of ibpsHEAD, so EName is kept here as well.
create table cmtHEAD (
    顺序         integer,
    EName        text,
    CName        text,
    相对位移     text,
    长度         text,
    属性         text,
    默认值       text,
    说明         text,
    取值方法     text,
    取值方法参数 text,
    格式         text
);
create index cmtHEAD_order on cmtHEAD (顺序);

-- Header rows of first-generation packages (same layout as cmtHEAD).
create table pkgHEADADD (
    顺序         integer,
    EName        text,
    CName        text,
    相对位移     text,
    长度         text,
    属性         text,
    默认值       text,
    说明         text,
    取值方法     text,
    取值方法参数 text,
    格式         text
);
create index pkgHEADADD_order on pkgHEADADD (顺序);

-- Header template of the CMT receipts.
create table cmtHEADRe (
    顺序     integer,
    取值方法 text,
    格式     text,
    默认值   text
);
create index cmtHEADRe_order on cmtHEADRe (顺序);

-- Body template of the CMT receipts.
create table cmtINFORe (
    cmtCODE  text,
    顺序     integer,
    TAG      text,
    长度     text,
    特殊标记 text,
    格式     text,
    默认值   text
);
create index cmtINFORe_code_order on cmtINFORe (cmtCODE, 顺序);

-- Header template of the package receipt.
create table pkgHeadRe (
    顺序         integer,
    EName        text,
    CName        text,
    默认值       text,
    取值方法     text,
    取值方法参数 text,
    格式         text
);
create index pkgHeadRe_order on pkgHeadRe (顺序);

-- Package families of the package workbench tree.
create table pkgTYPE (
    报文类型序号 integer,
    报文类型     text
);

-- Packages of a family.
create table pkgLIST (
    报文类型    text,
    PKGCODE     text,
    PKGNAME     text,
    YAOSUJICODE text
);
create index pkgLIST_type on pkgLIST (报文类型);

-- Package header rows (same layout as cmtHEAD; EName "h12" takes the type).
create table pkgHEADData (
    顺序         integer,
    EName        text,
    CName        text,
    相对位移     text,
    长度         text,
    属性         text,
    默认值       text,
    说明         text,
    取值方法     text,
    取值方法参数 text,
    格式         text
);
create index pkgHEADData_order on pkgHEADData (顺序);

-- Package header elements, by 报文类型.
create table pkgHEAD (
    报文类型     text,
    TAG          text,
    要素名称     text,
    是否强制项   text,
    长度         text,
    属性符号     text,
    格式         text,
    顺序         integer,
    默认值       text,
    特殊标记     text,
    特殊标记参数 text,
    数据库取值   text,
    数据库字段名 text,
    SQL语句      text
);
create index pkgHEAD_type_order on pkgHEAD (报文类型, 顺序);

-- Package body elements, by element-set code.
create table pkgInfo (
    YAOSUJICODE  text,
    TAG          text,
    要素名称     text,
    是否强制项   text,
    长度         text,
    属性符号     text,
    格式         text,
    顺序         integer,
    默认值       text,
    特殊标记     text,
    特殊标记参数 text,
    数据库取值   text,
    数据库字段名 text,
    SQL语句      text
);
create index pkgInfo_code_order on pkgInfo (YAOSUJICODE, 顺序);

-- Additional-data elements of a package.
create table PKGADDINFO (
    PKGCODE      text,
    TAG          text,
    要素名称     text,
    格式         text,
    顺序         integer,
    是否强制项   text,
    长度         text,
    特殊标记参数 text
);
create index PKGADDINFO_code_order on PKGADDINFO (PKGCODE, 顺序);

-- Second-level additional-data elements.
create table PkgAddInfo2 (
    PKGCODE      text,
    TAG          text,
    明细要素名称 text,
    格式         text,
    顺序         integer,
    是否强制项   text,
    长度         text
);
create index PkgAddInfo2_code_order on PkgAddInfo2 (PKGCODE, 顺序);

-- Sub-field elements.
create table PKGSUBINFO (
    PKGCODE      text,
    TAG          text,
    要素名称     text,
    格式         text,
    顺序         integer,
    是否强制项   text,
    长度         text,
    附加数据长度 text
);
create index PKGSUBINFO_code_order on PKGSUBINFO (PKGCODE, 顺序);

------------------------------------------------------------------------------
-- Messages saved while composing, per simulated bank (LocalName) and per
-- sequence number (SeqNo, compared as quoted text). Detail rows are read
-- "order by RowIndex"; ParentRowIndex is null for top-level rows.
------------------------------------------------------------------------------

create table ibpsData (
    LocalName text,
    ibpstype  text,
    Tag       text,
    要素名称  text,
    SeqNo     text,
    值        text
);
create index ibpsData_seqno on ibpsData (SeqNo);

create table ibpsDataDetail (
    ibpstype       text,
    IbpsName       text,
    SeqNo          text,
    ListGroup      integer,
    RowIndex       integer,
    TagValue       text,
    ParentRowIndex integer
);
create index ibpsDataDetail_seqno on ibpsDataDetail (SeqNo);

create table SendingData (
    LocalName text,
    ibpstype  text,
    Tag       text,
    要素名称  text,
    SeqNo     text,
    值        text
);
create index SendingData_seqno on SendingData (SeqNo);

create table SendingDataDetail (
    LocalName      text,
    ibpstype       text,
    IbpsName       text,
    SeqNo          text,
    ListGroup      integer,
    RowIndex       integer,
    TagValue       text,
    ParentRowIndex integer
);
create index SendingDataDetail_seqno on SendingDataDetail (SeqNo);

create table cmtData (
    ibpstype text,
    Tag      text,
    要素名称 text,
    SeqNo    text,
    值       text
);
create index cmtData_seqno on cmtData (SeqNo);

create table cmtDataDetail (
    ibpstype  text,
    IbpsName  text,
    SeqNo     text,
    ListGroup integer,
    RowIndex  integer,
    TagValue  text
);
create index cmtDataDetail_seqno on cmtDataDetail (SeqNo);

------------------------------------------------------------------------------
-- Lookup lists.
------------------------------------------------------------------------------

-- Named value lists, read "order by 顺序,dat_value".
create table datadsc (
    dat_code  text,
    dat_value text,
    dat_name  text,
    顺序      integer
);
create index datadsc_code on datadsc (dat_code, 顺序);

-- Business types and kinds per message type.
create table BusinessType (
    ibpstype     text,
    业务类型编码 text,
    业务类型     text,
    业务种类编码 text,
    业务种类     text
);
create index BusinessType_type on BusinessType (ibpstype, 业务类型编码);

-- Business kinds per CMT type.
create table cmtBusinessKind (
    cmtptype     text,
    业务种类编码 text,
    业务种类     text
);
create index cmtBusinessKind_type on cmtBusinessKind (cmtptype);

------------------------------------------------------------------------------
-- Administration.
------------------------------------------------------------------------------

-- Peer servers (bank front-end endpoints), read "order by orderno".
create table serverinfo (
    orderno          integer,
    serverip         text,
    serverport       integer,
    serverlistenport integer,
    agentip          text,
    agentport        integer
);

-- Users that may sign on; pass holds a salted password hash.
create table userTable (
    username text primary key,
    pass     text
);

-- Per-bank parameters. A bank exists exactly when it has rows here.
-- paramtype: null = always shown, 'a' = shown with "显示所有参数", other =
-- never shown in the bank parameter window.
create table ParamInfo (
    ParamID    text,
    ParamName  text,
    ParamValue text,
    paramdesc  text,
    paramtype  text,
    paramorder integer
);
create index ParamInfo_id_name on ParamInfo (ParamID, ParamName);

-- System-wide parameters (ParamID is always 'SYS').
create table SysParam (
    ParamID    text,
    ParamName  text,
    ParamValue text
);
create index SysParam_id_name on SysParam (ParamID, ParamName);
