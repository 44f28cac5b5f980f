-- Administration rows of a new database: the peer server, the simulated
-- bank "SHA" with the parameters the program itself reads, and the system
-- parameters. The admin user is added by the database maker, which hashes
-- its password when the file is made.

-- Row 0 of the server table: the bank side receives on 127.0.0.1:7001, the
-- simulator listens for it on 7000, client-role copies hand their messages
-- to 127.0.0.1:7100.
insert into serverinfo (orderno, serverip, serverport, serverlistenport, agentip, agentport)
values (0, '127.0.0.1', 7001, 7000, '127.0.0.1', 7100);

-- Simulated bank SHA. paramtype null: always shown in the bank parameter
-- window.
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', '当前工作日', '20130101', '当前工作日(空为系统日期)', null, 1);
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', '大额工作日', '20130101', '大额支付系统工作日', null, 2);
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', '小额工作日', '20130101', '小额支付系统工作日', null, 3);
-- Position of the system flag in a first-generation header: "1" there
-- selects the long form of the {2: block.
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', '大小额标志位', '11', '一代报文头中大小额标志的位置', null, 4);
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', '货币符号', 'CNY', '一代报文金额前的货币符号', null, 5);
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', 'ccpc发起行', '290000000000', '对账回执的发起行(CCPC)', null, 6);
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', '小额机构号', '290100000000', '对账回执的小额机构号', null, 7);
-- The other bank of the simulated traffic: the sending participant of the
-- messages composed towards the bank under test.
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder)
values ('SHA', '对方行号', '105290000011', '来账报文的发起参与机构(对方行)', null, 8);

-- Serial numbers come from the per-bank counters.
insert into SysParam (ParamID, ParamName, ParamValue)
values ('SYS', '唯一序号取值规则', '0');
